#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl/RenderTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::Frame;

class RenderTestSceneTest : public loglark_test::EngineTest {
protected:
    void TearDown() override {
        if (engine::SdlBackend* b = loglark_test::SharedSdlBackend()) b->SetWindowSize(320, 180);
        loglark_test::EngineTest::TearDown();
    }
};

void SaveIfAsked(SdlBackend& backend, const char* name) {
    if (const char* dir = std::getenv("LOGLARK_SCREENSHOT_DIR")) backend.SaveScreenshot(std::string(dir) + "/" + name);
}

TEST_F(RenderTestSceneTest, Draws) {
    LOGLARK_REQUIRE_GL(backend);
    backend->SetWindowSize(1280, 720);
    BuildRenderTestScene();
    const Frame f = loglark_test::RenderFrames(*backend, 30);
    SaveIfAsked(*backend, "rendertest.png");
    EXPECT_EQ(f.width, 1280);
}

}  // namespace
