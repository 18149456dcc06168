#pragma once
// The frame is drawn into a target of our own. Multisampled, it is resolved straight into the
// window by one blit; without multisampling it is drawn into a plain buffer that one blit
// copies to the window. Our buffers keep the last frame until the next one is begun, so a
// screenshot reads the same pixels in a window and offscreen, at any time after the frame (a
// multisampled frame is resolved for it into a buffer made on the first screenshot).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl/GlApi.h"

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;
    ~GlRenderTarget();

    // (Re)makes the buffers when the size or the sample count changed. Samples above what the
    // driver allows are lowered to its limit. `windowAlpha`: whether the window's buffer has an
    // alpha channel; a resolve into it wants a colour buffer of the same format. False, with
    // error(), if the driver refuses.
    bool Ensure(const GlApi& gl, int width, int height, int samples, bool windowAlpha = true);
    // Binds the buffer that the frame is drawn into.
    void BindForDrawing() const;
    // Puts the frame onto framebuffer `windowFramebuffer` (0 for the window): the multisample
    // resolve itself when the sizes match, else through the plain buffer.
    void Present(GLuint windowFramebuffer, int windowWidth, int windowHeight);
    // The kept frame as RGBA rows, bottom row first.
    void ReadPixels(std::vector<std::uint8_t>& rgba);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int samples() const { return mSamples; }
    // Bytes the driver holds for our buffers (4 colour and 4 depth bytes a sample).
    std::size_t bytes() const;
    const std::string& error() const { return mError; }
    void Release();

private:
    // The plain buffer beside a multisampled one, made when first needed.
    bool EnsurePlain();
    void ResolveIntoPlain();

    const GlApi* mGl = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    int mSamples = 0;
    int mRequestedSamples = -1;
    bool mWindowAlpha = true;
    bool mDirectResolve = true;  // false once the driver refused the resolve into the window
    bool mDirectChecked = false;
    GLuint mDrawFbo = 0;  // multisampled colour + depth, or 0 when drawing straight into mPlainFbo
    GLuint mDrawColor = 0;
    GLuint mDrawDepth = 0;
    GLuint mPlainFbo = 0;
    GLuint mPlainColor = 0;
    GLuint mPlainDepth = 0;  // only when not multisampled
    std::string mError;
};

}  // namespace engine
