#pragma once
// One offscreen SdlBackend for the whole test binary (a GL context takes a while to make), and
// helpers to step frames and read pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/math/Math.h"

namespace loglark_test {

// The shared backend, or null (with the reason in SdlUnavailableReason()) when no GL context
// can be had on this machine.
engine::SdlBackend* SharedSdlBackend();
const std::string& SdlUnavailableReason();

// The frame as read back: RGBA rows, bottom row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixel (x, y) with y from the bottom, as 0..1 colour.
    engine::Color At(int x, int y) const;
    // Mean colour over a rectangle (x, y from the bottom-left).
    engine::Color Mean(int x, int y, int w, int h) const;
    // Pixels in the rectangle that differ from `c` by more than `tolerance` in any channel.
    int CountDifferent(int x, int y, int w, int h, const engine::Color& c, float tolerance = 0.06f) const;
};

// Runs the engine's frame passes (starts, updates, late updates, render passes, UI layout),
// renders with the backend and returns the frame.
Frame RenderFrames(engine::SdlBackend& backend, int frames = 1, double dt = 1.0 / 60.0);

// Skips the test when there is no GL.
#define LOGLARK_REQUIRE_GL(backend)                                   \
    engine::SdlBackend* backend = ::loglark_test::SharedSdlBackend(); \
    if (!backend) GTEST_SKIP() << "no OpenGL here: " << ::loglark_test::SdlUnavailableReason()

}  // namespace loglark_test
