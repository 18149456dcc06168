/*
 * Makes the one SdlBackend that the tests share, steps the engine's frame passes by hand and turns
 * the bytes read back into colours. The backend is tried on the first request only, and its
 * outcome, a backend or a reason, stays in the globals for later calls. RenderFrames returns a
 * Frame, whose At does the indexing for Mean and CountDifferent.
 */
#include "tests/engine/sdl/SdlTestSupport.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

namespace loglark_test {

namespace {
std::string gReason;
bool gTried = false;
std::unique_ptr<engine::SdlBackend> gBackend;

// The backend outlives the tests' resets; the screen size is its own, so put it back after each.
const bool gHook = (AddResetHook([] {
                        engine::RenderSystem::Reset();
                        engine::UiSystem::Reset();
                        if (gBackend) engine::Screen::SetResolution(gBackend->screenWidth(), gBackend->screenHeight());
                    }),
                    true);
}  // namespace

engine::SdlBackend* SharedSdlBackend() {
    (void)gHook;
    if (!gTried) {
        // Set before the attempt, so a failure is remembered as well: later calls return null at
        // once instead of trying again.
        gTried = true;
        // The tests check the contexts the driver really gives: a version forced on Mesa from the
        // environment would make a desktop context an ES one, or no context at all.
        for (const char* forced :
             {"MESA_GL_VERSION_OVERRIDE", "MESA_GLSL_VERSION_OVERRIDE", "MESA_GLES_VERSION_OVERRIDE"})
            ::unsetenv(forced);
        try {
            engine::SdlBackendOptions o;
            o.offscreen = true;
            o.audio = false;
            o.width = 320;
            o.height = 180;
            o.msaaSamples = 0;
            o.fixedStep = 1.0 / 60.0;
            gBackend = std::make_unique<engine::SdlBackend>(o);
        } catch (const std::exception& e) {
            gReason = e.what();
        }
    }
    return gBackend.get();
}

const std::string& SdlUnavailableReason() { return gReason; }

engine::Color Frame::At(int x, int y) const {
    // Points outside the frame read the nearest edge pixel, so a rectangle that hangs over the
    // edge counts edge pixels more than once in Mean and CountDifferent.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

engine::Color Frame::Mean(int x, int y, int w, int h) const {
    engine::Color sum{0, 0, 0, 0};
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            sum += At(xx, yy);
            ++n;
        }
    // An empty rectangle gives zero in all four channels instead of a division by zero.
    return n ? sum / static_cast<float>(n) : sum;
}

int Frame::CountDifferent(int x, int y, int w, int h, const engine::Color& c, float tolerance) const {
    int count = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // Alpha is not compared. The default tolerance of 0.06 is 15.3 steps of 255, so a
            // channel that is 15 steps off still matches and one that is 16 off does not.
            const engine::Color p = At(xx, yy);
            if (std::fabs(p.r - c.r) > tolerance || std::fabs(p.g - c.g) > tolerance ||
                std::fabs(p.b - c.b) > tolerance)
                ++count;
        }
    return count;
}

Frame RenderFrames(engine::SdlBackend& backend, int frames, double dt) {
    using namespace engine;
    // The frames before the last only move the engine's state on; pixels are read once, after the
    // loop. Layout has to come before Render, or the UI would be drawn with the rects of the frame
    // before.
    for (int i = 0; i < frames; ++i) {
        Time::BeginFrame(dt);
        World::RunStarts();
        World::RunUpdates();
        RoutineScheduler::Tick();
        World::RunLateUpdates();
        RenderSystem::Simulate();
        RenderSystem::UpdateVisibility();
        UiSystem::Layout();
        backend.Render();
        World::EndFrame();
    }
    Frame f;
    backend.ReadFrame(f.rgba, f.width, f.height);
    return f;
}

}  // namespace loglark_test
