// The render-test scene drawn offscreen, checked for what a person would notice.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/rendertest/RenderTestScene.h"
#include "engine/rendertest/RenderTestSunCycle.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using loglark_test::Frame;

class RenderTestSceneTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        backend = loglark_test::SharedSdlBackend();
        if (!backend) GTEST_SKIP() << "no OpenGL here: " << loglark_test::SdlUnavailableReason();
        backend->SetWindowSize(640, 360);
        BuildRenderTestScene();
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        if (backend) backend->SetWindowSize(320, 180);
        loglark_test::EngineTest::TearDown();
    }
    void SaveIfAsked(const std::string& name) {
        // LOGLARK_SCREENSHOT_DIR=folder keeps the frames for a person to look at.
        if (const char* dir = std::getenv("LOGLARK_SCREENSHOT_DIR"))
            backend->SaveScreenshot(std::string(dir) + "/" + name);
    }
    // The mean colour of the trunks' surface facing most towards the sun and most away from
    // it, among the points the camera sees square enough. Trunks without branches only.
    void TrunkSides(const Frame& f, Color& lit, Color& dark) {
        const Vector3 toSun = -GameObject::Find(RenderTestNames::kSun)->GetComponent<Light>()->direction();
        const Vector3 eye = camera->transform()->position();
        lit = dark = Color(0, 0, 0, 0);
        int n = 0;
        for (int trunk : {3, 5}) {
            const Vector3 centre = GameObject::Find("Trunk " + std::to_string(trunk))->transform()->position();
            float bestLit = -2, bestDark = 2;
            Vector3 litNormal{}, darkNormal{};
            for (int a = 0; a < 72; ++a) {
                const float t = static_cast<float>(a) * 5.0f * Mathf::Deg2Rad;
                const Vector3 normal(std::cos(t), std::sin(t), 0);
                const Vector3 p = centre + normal * 0.6f;
                // The camera looks along the line, so it sees the trunks' sides at a slant.
                if (glm::dot(normal, glm::normalize(eye - p)) < 0.2f) continue;
                const float light = glm::dot(normal, toSun);
                if (light > bestLit) {
                    bestLit = light;
                    litNormal = normal;
                }
                if (light < bestDark) {
                    bestDark = light;
                    darkNormal = normal;
                }
            }
            EXPECT_GT(bestLit - bestDark, 0.8f) << "the camera sees both sides of trunk " << trunk;
            for (float dz : {-0.5f, 0.0f, 0.5f}) {
                const Vector3 a = camera->WorldToScreenPoint(centre + litNormal * 0.6f + Vector3(0, 0, dz));
                const Vector3 b = camera->WorldToScreenPoint(centre + darkNormal * 0.6f + Vector3(0, 0, dz));
                lit += f.Mean(static_cast<int>(a.x) - 2, static_cast<int>(a.y) - 2, 5, 5);
                dark += f.Mean(static_cast<int>(b.x) - 2, static_cast<int>(b.y) - 2, 5, 5);
                ++n;
            }
        }
        lit /= static_cast<float>(n);
        dark /= static_cast<float>(n);
    }

    SdlBackend* backend = nullptr;
    Camera* camera = nullptr;
};

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

TEST_F(RenderTestSceneTest, IsRegisteredAsASceneByName) {
    RegisterRenderTestScene();
    EXPECT_TRUE(SceneManager::HasScene("rendertest"));
}

TEST_F(RenderTestSceneTest, TheFrameIsAPictureNotABlank) {
    const Frame f = loglark_test::RenderFrames(*backend, 20);
    SaveIfAsked("rendertest-640.png");
    std::map<std::uint32_t, int> buckets;
    for (int y = 0; y < f.height; y += 2)
        for (int x = 0; x < f.width; x += 2) {
            const Color c = f.At(x, y);
            const auto q = [](float v) { return static_cast<std::uint32_t>(v * 15.0f + 0.5f); };
            ++buckets[(q(c.r) << 8) | (q(c.g) << 4) | q(c.b)];
        }
    int largest = 0;
    for (const auto& [colour, count] : buckets) largest = std::max(largest, count);
    EXPECT_GT(buckets.size(), 150u) << "colours in the frame";
    EXPECT_LT(largest, (f.width / 2) * (f.height / 2) / 3) << "no colour covers a third of the frame";
    EXPECT_EQ(backend->TakeGlError(), 0u);
    // What it takes to draw: instancing keeps a scene like this far below a hundred draws.
    EXPECT_LE(backend->glStats().drawCalls, 40);
    EXPECT_GE(backend->stats().meshes, RenderTestNames::kTrunkCount);
    EXPECT_GT(backend->stats().particles, 0);
    EXPECT_EQ(backend->stats().trails, 1);
    EXPECT_GE(backend->stats().sprites, 1);
}

TEST_F(RenderTestSceneTest, EveryLanguageLineIsDrawnInItsRect) {
    const Frame f = loglark_test::RenderFrames(*backend, 2);
    auto rectOf = [](const std::string& name, int& x0, int& y0, int& x1, int& y1) {
        auto* rt = static_cast<RectTransform*>(GameObject::Find(name)->transform());
        const auto c = rt->GetWorldCorners();  // an overlay canvas: world units are pixels
        x0 = static_cast<int>(c[0].x), y0 = static_cast<int>(c[0].y);
        x1 = static_cast<int>(c[2].x), y1 = static_cast<int>(c[2].y);
    };
    auto whiteInk = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Brightness(f.At(x, y)) > 0.8f;
        return n;
    };
    for (const auto& line : RenderTestNames::kLines) {
        int x0, y0, x1, y1;
        rectOf("Text " + std::string(line.code), x0, y0, x1, y1);
        ASSERT_GT(x1 - x0, 50) << line.code;
        const int ink = whiteInk(x0, y0, x1, y1);
        EXPECT_GT(ink, 60) << line.code << " has no text in its rect";
        // Left-aligned and shorter than the rect: the far right of the rect stays clear.
        EXPECT_EQ(whiteInk(x1 - 25, y0, x1, y1), 0) << line.code;
    }
    // Below the last line, inside the panel, nothing is written.
    int px0, py0, px1, py1, lx0, ly0, lx1, ly1;
    rectOf("Language Panel", px0, py0, px1, py1);
    rectOf("Text th", lx0, ly0, lx1, ly1);
    EXPECT_EQ(whiteInk(px0, py0, px1, ly0 - 1), 0);
    // The coin sign's amount is in its gold colour.
    int cx0, cy0, cx1, cy1, gold = 0;
    rectOf(std::string(RenderTestNames::kCoinText), cx0, cy0, cx1, cy1);
    for (int y = cy0; y < cy1; ++y)
        for (int x = cx0; x < cx1; ++x) {
            const Color c = f.At(x, y);
            gold += c.r > 0.85f && c.g > 0.7f && c.b < 0.45f;
        }
    EXPECT_GT(gold, 40);
    EXPECT_GT(backend->glStats().glyphs, 100);
}

TEST_F(RenderTestSceneTest, TheTrunksSideFacingTheSunIsBrighter) {
    const Frame f = loglark_test::RenderFrames(*backend, 2);
    Color lit, dark;
    TrunkSides(f, lit, dark);
    EXPECT_GT(Brightness(lit), Brightness(dark) * 1.6f) << "lit " << Brightness(lit) << " dark " << Brightness(dark);
    EXPECT_GT(Brightness(dark), 0.03f) << "ambient light keeps the dark side visible";
}

TEST_F(RenderTestSceneTest, TheSunsCycleColoursTheTrunks) {
    auto* cycle = GameObject::Find(RenderTestNames::kSun)->GetComponent<RenderTestSunCycle>();
    ASSERT_NE(cycle, nullptr);
    const float period = cycle->period;
    // Ten frames a second: dusk at half the period, night at three quarters.
    const int toDusk = static_cast<int>(period * 0.5f / 0.1f);
    const int toNight = static_cast<int>(period * 0.25f / 0.1f);
    Color litDusk, darkDusk, litNight, darkNight;
    const Frame dusk = loglark_test::RenderFrames(*backend, toDusk, 0.1);
    SaveIfAsked("rendertest-dusk.png");
    TrunkSides(dusk, litDusk, darkDusk);
    const Frame night = loglark_test::RenderFrames(*backend, toNight, 0.1);
    SaveIfAsked("rendertest-night.png");
    TrunkSides(night, litNight, darkNight);
    const Color duskSun = RenderTestSunCycle::ColorAt(0.5f), nightSun = RenderTestSunCycle::ColorAt(0.75f);
    ASSERT_GT(duskSun.r / duskSun.b, nightSun.r / nightSun.b * 2.0f);
    // The lit side takes the sun's colour: red-gold at dusk, blue at night.
    EXPECT_GT(litDusk.r / litDusk.b, (litNight.r / litNight.b) * 1.4f)
        << "dusk " << litDusk.r << "/" << litDusk.b << " night " << litNight.r << "/" << litNight.b;
    EXPECT_GT(Brightness(litDusk), Brightness(litNight)) << "the night sun is weaker";
    // The dark side, lit by the ambient light alone, hardly changes.
    EXPECT_NEAR(Brightness(darkDusk), Brightness(darkNight), 0.05f);
}

}  // namespace
