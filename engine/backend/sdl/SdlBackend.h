#pragma once
// SdlBackend: the real platform. An SDL2 window (or SDL's offscreen driver when there is no
// display) with an OpenGL 3.3 core context (OpenGL ES 3.0 on phones), the renderer, text from
// the installed fonts, sound through SDL2_mixer and the platform's events fed to Input.
//
// The frame is drawn into a buffer of our own and then shown (a multisampled one resolved
// straight into the window), so a screenshot of the last frame can be taken at any time, in a
// window or offscreen, with the same pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Time.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class GlApi;
class GlRenderer;
class GlRenderTarget;
class FontLibrary;
class TextShaper;
class FontTextMeasurer;
class GlyphAtlas;
class MixerAudioDevice;
class SdlInputTranslator;
struct RenderStats;
struct GlFrameStats;

struct SdlBackendOptions {
    std::string title = "Loglark";
    int width = 1280;  // window size in screen points (pixels on ordinary screens)
    int height = 720;
    bool fullscreen = false;
    // Use SDL's offscreen driver (no window). Chosen by itself when no display is found.
    bool offscreen = false;
    bool vsync = true;
    bool audio = true;
    // Ask for OpenGL ES 3.0 rather than OpenGL 3.3 core (phones always use ES; on the desktop
    // this runs the phone's shader dialect). Either is tried when the other fails.
    bool gles = false;
    // Multisampling of the frame; 0 or 1 for none. Lowered to what the driver allows.
    // QualitySettings::SetAntiAliasing overrides it from the next frame on.
    int msaaSamples = 4;
    // Above 0: a fixed step per frame instead of the real clock (screenshots, tests, benchmarks).
    double fixedStep = 0.0;
};

class SdlBackend final : public Backend {
public:
    // Opens the window (or the offscreen surface) and the GL context. Throws std::runtime_error
    // with SDL's or the driver's reason when that cannot be done.
    explicit SdlBackend(const SdlBackendOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // "sdl" with a window, "sdl-offscreen" without.
    std::string name() const override;
    Clock& clock() override;
    void PollEvents() override;
    void Render() override;
    bool quitRequested() const override { return mQuit; }
    // Size of the drawing surface in pixels (window points times the display's scale).
    int screenWidth() const override { return mPixelWidth; }
    int screenHeight() const override { return mPixelHeight; }

    // A display is there to open a window on (X11 or Wayland; always on phones).
    static bool DisplayAvailable();

    bool offscreen() const { return mOffscreen; }
    // The shading language dialect of the context ("GLSL 3.30" or "GLSL ES 3.00") and the driver.
    std::string glDescription() const;
    bool gles() const;

    // Writes the last drawn frame as a PNG. False, with a message in `error`, when there is no
    // frame yet or the file cannot be written.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // The first OpenGL error raised since the last call, 0 for none (tests look for misuse).
    unsigned TakeGlError();
    // Waits until the GPU has finished every frame asked of it (benchmarks).
    void Finish();
    // The last drawn frame as RGBA rows, bottom row first.
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

    // The samples a pixel of the frame has now (0 without multisampling).
    int samples() const;

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!mFullscreen); }
    bool fullscreen() const { return mFullscreen; }
    // Resizes the window (or the offscreen surface).
    void SetWindowSize(int width, int height);

    // The draws and triangles of the last frame.
    const RenderStats& stats() const;
    // Draw calls, instances, quads and glyphs of the last frame.
    const GlFrameStats& glStats() const;
    GlRenderer& renderer() { return *mRenderer; }
    // The mixer in use, null when sound is off or no audio device could be opened (the game
    // then runs on the silent device).
    MixerAudioDevice* audio() const;
    FontLibrary& fonts() { return *mFonts; }
    TextShaper& shaper() { return *mShaper; }
    GlyphAtlas& glyphAtlas() { return *mAtlas; }

    // Hands one platform event to the engine as PollEvents does (tests feed synthetic events).
    void HandleEvent(const SDL_Event& event);

private:
    // Everything after the window and its context (which the constructor makes and, when this
    // throws, takes down again).
    void Start(const SdlBackendOptions& options);
    void UpdateSize();
    // Several backends may live in one process (tests); GL calls go to this one's context.
    void MakeCurrent();
    void Pace();
    // The multisampling asked for: the game's quality setting, else the options'.
    int Samples() const;

    SdlBackendOptions mOptions;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mOffscreen = false;
    bool mGles = false;
    bool mFullscreen = false;
    bool mQuit = false;
    bool mMinimized = false;
    bool mWindowAlpha = true;
    std::uint64_t mFrameStart = 0;
    int mWindowWidth = 0, mWindowHeight = 0;  // points
    int mPixelWidth = 0, mPixelHeight = 0;    // drawable pixels
    std::int64_t mFramesDrawn = 0;
    std::uint64_t mLastPresent = 0;
    std::string mDescription;
    std::unique_ptr<Clock> mClock;
    std::unique_ptr<SdlInputTranslator> mInput;
    std::unique_ptr<GlApi> mGl;
    std::unique_ptr<GlRenderTarget> mTarget;
    std::unique_ptr<FontLibrary> mFonts;
    std::unique_ptr<TextShaper> mShaper;
    std::unique_ptr<FontTextMeasurer> mMeasurer;
    std::unique_ptr<GlyphAtlas> mAtlas;
    std::unique_ptr<GlRenderer> mRenderer;
    MixerAudioDevice* mAudio = nullptr;  // owned by AudioSystem
};

}  // namespace engine
