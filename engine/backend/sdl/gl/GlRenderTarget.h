#pragma once
// The frame is drawn into a target of our own (multisampled when asked), resolved into a plain
// colour buffer and then copied to the window. The resolved buffer keeps the last frame, so a
// screenshot reads the same pixels in a window and offscreen, at any time after the frame.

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
    // driver allows are lowered to its limit. False, with error(), if the driver refuses.
    bool Ensure(const GlApi& gl, int width, int height, int samples);
    // Binds the buffer that the frame is drawn into.
    void BindForDrawing() const;
    // Resolves the drawing into the kept frame.
    void Resolve() const;
    // Copies the kept frame onto framebuffer `windowFramebuffer` (0 for the window).
    void Present(GLuint windowFramebuffer, int windowWidth, int windowHeight) const;
    // The kept frame as RGBA rows, bottom row first.
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int samples() const { return mSamples; }
    const std::string& error() const { return mError; }
    void Release();

private:
    const GlApi* mGl = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    int mSamples = 0;
    int mRequestedSamples = -1;
    GLuint mDrawFbo = 0;      // multisampled colour + depth, or 0 when drawing straight into mResolveFbo
    GLuint mDrawColor = 0;
    GLuint mDrawDepth = 0;
    GLuint mResolveFbo = 0;
    GLuint mResolveColor = 0;
    GLuint mResolveDepth = 0;  // only when not multisampled
    std::string mError;
};

}  // namespace engine
