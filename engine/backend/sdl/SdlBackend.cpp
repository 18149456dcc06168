#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlInputTranslator.h"
#include "engine/backend/sdl/gl/GlApi.h"
#include "engine/backend/sdl/gl/GlRenderTarget.h"
#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/backend/sdl/images/PngWriter.h"
#include "engine/backend/sdl/sound/MixerAudioDevice.h"
#include "engine/backend/sdl/text/FontLibrary.h"
#include "engine/backend/sdl/text/FontTextMeasurer.h"
#include "engine/backend/sdl/text/GlyphAtlas.h"
#include "engine/backend/sdl/text/TextShaper.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {

// Never freed: a backend held by a static may end after this list would have.
std::vector<SdlBackend*>& LiveBackends() {
    static auto* live = new std::vector<SdlBackend*>();
    return *live;
}

void* GetGlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// SDL keeps just its latest error, so this has to run before another SDL call can replace the
// reason.
std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// Asks for a context of one API; false when the driver will not make it.
bool TryContext(SDL_Window* window, bool gles, SDL_GLContext& out) {
    // These attributes persist inside SDL, so each try sets profile and version afresh; otherwise
    // the second try would inherit values from the first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    out = SDL_GL_CreateContext(window);
    return out != nullptr;
}

}  // namespace

bool SdlBackend::DisplayAvailable() {
#if defined(__ANDROID__) || defined(_WIN32) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
    return true;
#else
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
#endif
}

SdlBackend::SdlBackend(const SdlBackendOptions& options) : mOptions(options) {
    mOffscreen = options.offscreen || !DisplayAvailable();
    if (mOffscreen && !options.offscreen) Log::Info("no display found: drawing offscreen");

    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touches come as finger events and mouse events as mouse events; neither is made up from
    // the other, so a tap never counts twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (mOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!videoUp && !mOffscreen) {
        // A display that is named but cannot be reached: draw offscreen rather than fail.
        Log::Warning(SdlError("no window can be opened") + ": drawing offscreen");
        mOffscreen = true;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    // The choice is made; a later SDL start in this process chooses afresh.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoUp) throw std::runtime_error(SdlError("SDL video"));
    // SDL may have fallen back on its offscreen driver by itself.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "offscreen")
        mOffscreen = true;

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Depth and multisampling live in our own frame buffer, not the window's.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mOffscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen && !mOffscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!mWindow) {
        const std::string why = SdlError("window of " + std::to_string(w) + "x" + std::to_string(h));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(why);
    }
    mFullscreen = options.fullscreen && !mOffscreen;

    SDL_GLContext context = nullptr;
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(LOGLARK_GLES)
    const bool preferGles = true;
#else
    const bool preferGles = options.gles;
#endif
    mGles = preferGles;
    if (!TryContext(mWindow, mGles, context)) {
        mGles = !mGles;
        if (!TryContext(mWindow, mGles, context)) {
            const std::string why = SdlError("OpenGL 3.3 core or OpenGL ES 3.0 context");
            SDL_DestroyWindow(mWindow);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error(why);
        }
    }
    mContext = context;
    SDL_GL_MakeCurrent(mWindow, context);
#if defined(__EMSCRIPTEN__)
    // The page's animation frames pace the loop (WebPage); there is no swap interval to set.
#else
    if (!mOffscreen && options.vsync) {
        // Adaptive sync where the driver has it, else plain vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
#endif

    try {
        Start(options);
    } catch (...) {
        // The destructor does not run for a backend that was never made.
        mRenderer.reset();
        mTarget.reset();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
        SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

void SdlBackend::Start(const SdlBackendOptions& options) {
    auto fail = [](const std::string& why) { throw std::runtime_error(why); };
    mInput = std::make_unique<SdlInputTranslator>();
    mGl = std::make_unique<GlApi>();
    if (!mGl->Load(&GetGlProc)) fail("the OpenGL context lacks " + mGl->missing());
    auto glString = [this](GLenum what) {
        const GLubyte* str = mGl->GetString(what);
        return str ? std::string(reinterpret_cast<const char*>(str)) : std::string("?");
    };
    mDescription = std::string(mGles ? "" : "OpenGL ") + glString(GL_VERSION) + " on " + glString(GL_RENDERER) +
                   (mGles ? " (GLSL ES 3.00)" : " (GLSL 3.30)");

    mFonts = std::make_unique<FontLibrary>();
    mShaper = std::make_unique<TextShaper>(*mFonts);
    mShaper->SetHanScript(TextShaper::HanScriptForLanguage(Device::systemLanguage()));
    mMeasurer = std::make_unique<FontTextMeasurer>(*mShaper);
    mAtlas = std::make_unique<GlyphAtlas>();

    mTarget = std::make_unique<GlRenderTarget>();
    mRenderer = std::make_unique<GlRenderer>(*mGl, mGles ? GlDialect::Es300 : GlDialect::Desktop330, *mShaper, *mAtlas);
    std::string error;
    if (!mRenderer->Init(error)) fail(error);

    UpdateSize();
    // A resolve straight into the window wants our colour buffer in the window's format.
    int alphaBits = 0;
    if (SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alphaBits) != 0) alphaBits = 8;
    mWindowAlpha = alphaBits > 0;
    if (!mTarget->Ensure(*mGl, mPixelWidth, mPixelHeight, Samples(), mWindowAlpha)) fail(mTarget->error());

    if (options.fixedStep > 0.0)
        mClock = std::make_unique<VirtualClock>(options.fixedStep);
    else
        mClock = std::make_unique<RealClock>();

    if (options.audio) {
        std::string why;
        if (auto device = MixerAudioDevice::Open(&why)) {
            mAudio = device.get();
            AudioSystem::SetDevice(std::move(device));
        } else {
            Log::Warning(why + ": the game runs without sound");
        }
    }

    Log::Info("sdl backend: " + glDescription() + (mOffscreen ? ", offscreen" : "") + ", " +
              std::to_string(mPixelWidth) + "x" + std::to_string(mPixelHeight) + " pixels, " +
              std::to_string(mTarget->samples()) + "x multisampling");
    // Made: the engine measures text with our fonts from here on.
    if (mFonts->available()) TextMeasurer::SetCurrent(mMeasurer.get());
    LiveBackends().push_back(this);
}

SdlBackend::~SdlBackend() {
    // Compares addresses only. If the device has been replaced, mAudio may point to a destroyed
    // object and must not be dereferenced, and the replacement is left in place.
    if (mAudio && &AudioSystem::device() == mAudio) AudioSystem::SetDevice(nullptr);
    // The newest other backend (tests may hold several) measures text from here on.
    auto& live = LiveBackends();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // This has to come before mMeasurer is reset below, or the engine would keep a pointer to a
    // destroyed measurer. When another backend's measurer is current, it stays.
    if (mMeasurer && &TextMeasurer::current() == mMeasurer.get()) {
        // The list runs oldest first and a later match overwrites an earlier one, so the newest
        // backend with fonts wins; with none left, null is passed on.
        const TextMeasurer* next = nullptr;
        for (SdlBackend* other : live)
            if (other->mFonts->available()) next = other->mMeasurer.get();
        TextMeasurer::SetCurrent(next);
    }
    // Another backend's context may be current, and the GL objects freed below belong to this one.
    if (mContext) SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
    mRenderer.reset();
    mTarget.reset();
    mMeasurer.reset();
    mShaper.reset();
    mAtlas.reset();
    mFonts.reset();
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::name() const { return mOffscreen ? "sdl-offscreen" : "sdl"; }

Clock& SdlBackend::clock() { return *mClock; }

bool SdlBackend::gles() const { return mGles; }

std::string SdlBackend::glDescription() const { return mDescription; }

// Reads the size twice, in window points and in drawable pixels, which differ on scaled displays:
// a 1280x720 window at scale 2 has 2560x1440 pixels. Whatever changes the window must call this,
// or drawing and pointer positions would go by old sizes.
void SdlBackend::UpdateSize() {
    SDL_GetWindowSize(mWindow, &mWindowWidth, &mWindowHeight);
    SDL_GL_GetDrawableSize(mWindow, &mPixelWidth, &mPixelHeight);
    // With no usable drawable size the window's points stand in, at least 1 each way, so the frame
    // target is never asked for an empty size.
    if (mPixelWidth <= 0 || mPixelHeight <= 0) {
        mPixelWidth = std::max(1, mWindowWidth);
        mPixelHeight = std::max(1, mWindowHeight);
    }
    Screen::SetResolution(mPixelWidth, mPixelHeight, mFullscreen);
    // SDL's figure is scaled from points to pixels: 96 dpi with 2560 pixels across 1280 points
    // gives 192. When the display or its density is unknown, Screen keeps the value it had.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(mWindow);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && mWindowWidth > 0)
        Screen::SetDpi(dpi * static_cast<float>(mPixelWidth) / static_cast<float>(mWindowWidth));
    Input::SetScreenSize(mPixelWidth, mPixelHeight);
}

void SdlBackend::SetFullscreen(bool on) {
    if (mOffscreen || on == mFullscreen) return;
    if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(SdlError("fullscreen switch"));
        return;
    }
    // Changed only once SDL has agreed, so a refused switch leaves the flag matching the window.
    // UpdateSize comes after it because it passes the flag on to Screen.
    mFullscreen = on;
    UpdateSize();
}

void SdlBackend::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(mWindow, std::max(1, width), std::max(1, height));
    // The size is asked back from SDL rather than taken from the arguments, since the window
    // system may grant a different one.
    UpdateSize();
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
#if defined(__EMSCRIPTEN__)
        // A page takes mouse and touch as pointer events (WebPointers), which know one finger
        // from another and never make one input from another.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return;
#endif
        case SDL_QUIT:
            mQuit = true;
            Input::QueueEvent(InputEvent::QuitEvent());
            return;
        case SDL_APP_TERMINATING: mQuit = true; return;
        // A phone sending the app away is a loss of focus to the game (the frame loop pauses on
        // it); Input ignores the repeat when the window's own focus event says the same.
        case SDL_APP_WILLENTERBACKGROUND: Input::QueueEvent(InputEvent::Focus(false)); return;
        case SDL_APP_DIDENTERFOREGROUND: Input::QueueEvent(InputEvent::Focus(true)); return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateSize(); break;
                case SDL_WINDOWEVENT_MINIMIZED: mMinimized = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    mMinimized = false;
                    UpdateSize();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL follows the last window's close with SDL_QUIT, which tells Input.
                    mQuit = true;
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Alt+Enter and F11 switch fullscreen; the game never sees them.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_F11 ||
                                      (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                ToggleFullscreen();
                return;
            }
            break;
        default: break;
    }
    InputEvent translated;
    if (mInput->Translate(event, mWindowWidth, mWindowHeight, mPixelWidth, mPixelHeight, translated))
        Input::QueueEvent(translated);
}

void SdlBackend::PollEvents() {
#if defined(__EMSCRIPTEN__)
    mFrameStart = SDL_GetPerformanceCounter();
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlBackend::MakeCurrent() {
    // Switching contexts can force a flush, so it is skipped when this one is already current.
    if (SDL_GL_GetCurrentContext() != mContext) SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
}

void SdlBackend::Render() {
    MakeCurrent();
    if (!mTarget->Ensure(*mGl, mPixelWidth, mPixelHeight, Samples(), mWindowAlpha)) {
        Log::Error(mTarget->error());
        return;
    }
    mTarget->BindForDrawing();
    mRenderer->RenderFrame();
    ++mFramesDrawn;
    // A minimised window has nothing to show; the frame is still kept for screenshots.
    if (!mMinimized) {
        mTarget->Present(0, mPixelWidth, mPixelHeight);
        SDL_GL_SwapWindow(mWindow);
    }
    Pace();
}

int SdlBackend::Samples() const {
    const int asked = QualitySettings::antiAliasing();
    return asked >= 0 ? asked : mOptions.msaaSamples;
}

int SdlBackend::samples() const { return mTarget->samples(); }

void SdlBackend::Pace() {
#if !defined(__EMSCRIPTEN__)  // the browser calls each frame; waiting here would only block the page
    // Vsync paces a shown window; otherwise (offscreen, minimised, no vsync) wait out the rest
    // of the frame so the game does not spin a core. Fixed-step runs go as fast as they can.
    const bool vsynced = !mOffscreen && !mMinimized && SDL_GL_GetSwapInterval() != 0;
    const int fps = Time::targetFrameRate();
    const Uint64 now = SDL_GetPerformanceCounter();
    const bool realTime = mOptions.fixedStep <= 0.0;
    if (mLastPresent != 0) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double elapsed = static_cast<double>(now - mLastPresent) / frequency;
        // What the frame cost, for a game choosing its quality; fixed-step runs report nothing.
        QualitySettings::NoteFrameCost(realTime ? elapsed : 0.0, vsynced);
        const double wait = fps > 0 ? 1.0 / fps - elapsed : 0.0;
        if (!vsynced && realTime && wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    mLastPresent = SDL_GetPerformanceCounter();
#else
    // The page paces the frames: a frame costs from its start to the end of its drawing.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (mFrameStart != 0 && mOptions.fixedStep <= 0.0)
        QualitySettings::NoteFrameCost(
            static_cast<double>(now - mFrameStart) / static_cast<double>(SDL_GetPerformanceFrequency()), false);
#endif
}

MixerAudioDevice* SdlBackend::audio() const {
    // AudioSystem owns the device and may have replaced it since.
    return mAudio && &AudioSystem::device() == mAudio ? mAudio : nullptr;
}

const RenderStats& SdlBackend::stats() const { return mRenderer->stats(); }
const GlFrameStats& SdlBackend::glStats() const { return mRenderer->glStats(); }

unsigned SdlBackend::TakeGlError() {
    MakeCurrent();
    unsigned first = 0;
    // GL may hold several error flags and each GetError clears one, so the loop empties them for
    // the next caller. The cap ends it when the driver keeps reporting errors, as can happen with
    // a lost context.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = mGl->GetError();
        if (e == GL_NO_ERROR) break;
        if (!first) first = e;
    }
    return first;
}

void SdlBackend::Finish() {
    MakeCurrent();
    mGl->Finish();
}

bool SdlBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (mFramesDrawn == 0) return false;
    MakeCurrent();
    mTarget->ReadPixels(rgba);
    // The size comes from the target, not from mPixelWidth, because the window may have been
    // resized since the frame was drawn.
    width = mTarget->width();
    height = mTarget->height();
    return true;
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    std::string why;
    bool ok = false;
    if (!ReadFrame(rgba, w, h))
        why = "screenshot \"" + path + "\": no frame has been drawn yet";
    else
        ok = PngWriter::Write(path, w, h, rgba, why);
    // Both kinds of failure end here: logged in either case, and copied out when the caller gave a
    // string. On success *error is left untouched.
    if (!ok) {
        if (error) *error = why;
        Log::Error(why);
    }
    return ok;
}

}  // namespace engine
