#pragma once
// CountingRenderer: a Renderer that draws nothing and counts what it would draw (the headless
// backend and tests use it).

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class CountingRenderer final : public Renderer {
public:
    std::string name() const override { return "counting"; }
    void RenderFrame() override;
    // Frames rendered so far.
    long frames() const { return mFrames; }

private:
    DrawList mList;
    std::vector<Camera*> mCameras;
    long mFrames = 0;
};

}  // namespace engine
