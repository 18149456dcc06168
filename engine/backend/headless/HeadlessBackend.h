#pragma once
// The backend without a window: a virtual clock with a fixed step, no drawing, silent audio.
// Scripted input comes in through Input's source. A test of ten game-seconds takes
// milliseconds and gives the same result every time.

#include "engine/core/Backend.h"
#include "engine/core/Time.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(int width = 1280, int height = 720, double step = 1.0 / 60.0);
    ~HeadlessBackend() override;

    std::string name() const override { return "headless"; }
    Clock& clock() override { return mClock; }
    void PollEvents() override {}
    void Render() override { ++mFramesRendered; }
    bool drawsFrames() const override { return false; }
    bool quitRequested() const override { return false; }
    int screenWidth() const override { return mWidth; }
    int screenHeight() const override { return mHeight; }

    long framesRendered() const { return mFramesRendered; }
    VirtualClock& virtualClock() { return mClock; }

private:
    VirtualClock mClock;
    int mWidth;
    int mHeight;
    long mFramesRendered = 0;
};

}  // namespace engine
