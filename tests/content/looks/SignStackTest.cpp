// The runner's signs: shown ones stack above the head, newest nearest, apart; near the view's
// edge they are brought into view; a look kept in view stays at its owner's place where that
// fits and is moved only as far as it must.

#include <gtest/gtest.h>

#include <cmath>

#include "content/world/EffectLook.h"
#include "content/world/LookCache.h"
#include "content/world/SignStack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using namespace engine;

class SignStackTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
        Screen::SetResolution(1280, 720);
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0, 1, -10});
        cam = eye->AddComponent<Camera>();
        cam->SetFieldOfView(44);
        runner = GameObject::Create("Runner");
        stack = GameObject::Create("Stack")->AddComponent<SignStack>();
        stack->anchor = runner->transform();
        // Built as a scene builds them: the signs wake once they are whole.
        BuildScope scope;
        for (GameObject*& s : signs) {
            s = EffectLook::BuildJoySign(GameObject::Create("Sign"));
            s->SetActive(false);
            stack->Add(s);
        }
    }
    void TearDown() override {
        LookCache::Reset();
        EngineTest::TearDown();
    }
    Vector3 OnScreen(const GameObject* go) const { return cam->WorldToScreenPoint(go->transform()->position()); }

    Camera* cam = nullptr;
    GameObject* runner = nullptr;
    SignStack* stack = nullptr;
    GameObject* signs[3] = {};
};

TEST_F(SignStackTest, ShownSignsStackAboveTheHeadNewestNearestAndApart) {
    signs[2]->SetActive(true);
    loglark_test::StepCoreFrame();
    signs[0]->SetActive(true);
    loglark_test::StepCoreFrames(3);
    ASSERT_TRUE(SignStack::Shown(*signs[0]) && SignStack::Shown(*signs[2]));
    EXPECT_FALSE(SignStack::Shown(*signs[1]));
    const Vector3 head = runner->transform()->position() + stack->above;
    EXPECT_NEAR(signs[0]->transform()->position().y, head.y, 1e-4f) << "the newest nearest the head";
    EXPECT_NEAR(signs[2]->transform()->position().y, head.y + stack->spacing, 1e-4f);
    EXPECT_NEAR(signs[2]->transform()->position().x, head.x, 1e-4f);
    // The older sign moves down when the newer goes.
    signs[0]->SetActive(false);
    loglark_test::StepCoreFrame();
    EXPECT_NEAR(signs[2]->transform()->position().y, head.y, 1e-4f);
}

TEST_F(SignStackTest, ARunnerLeftBehindHasItsSignsBroughtIntoViewButAHiddenOneKeepsThem) {
    signs[0]->SetActive(true);
    signs[1]->SetActive(true);
    // Just past the left edge, as the scrolling screen leaves it: in view, a margin in, apart.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    runner->transform()->SetPosition(cam->ScreenToWorldPoint({-70.0f, h * 0.5f, 10.0f}));
    loglark_test::StepCoreFrames(2);
    for (const GameObject* s : {signs[0], signs[1]}) {
        const Vector3 p = OnScreen(s);
        EXPECT_GE(p.x, stack->margin * h - 0.5f);
        EXPECT_LE(p.x, w);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, h - stack->margin * h + 0.5f);
    }
    EXPECT_GT(std::fabs(OnScreen(signs[1]).y - OnScreen(signs[0]).y), 20.0f) << "still apart";
    // Put away far off (the carrier between runs): the signs stay with it.
    runner->transform()->SetPosition({0, -1000, 0});
    loglark_test::StepCoreFrame();
    for (const GameObject* sign : {signs[0], signs[1]})
        EXPECT_NEAR(sign->transform()->position().y, -1000.0f + stack->above.y, stack->spacing + 1e-3f);
}

TEST_F(SignStackTest, ALookKeptInViewStaysWhereItsOwnerPutsItWhereThatFits) {
    GameObject* stars = GameObject::Create("Stars");
    stars->AddComponent<KeepInView>();
    const Vector3 inside = cam->ScreenToWorldPoint({640, 360, 10});
    stars->transform()->SetPosition(inside);
    loglark_test::StepCoreFrame();
    EXPECT_NEAR(stars->transform()->position().x, inside.x, 1e-4f);
    // Set above the view (the screen-out's offset from a runner near the top): brought down
    // to the margin, at the same depth and across.
    stars->transform()->SetPosition(cam->ScreenToWorldPoint({640, 900, 10}));
    loglark_test::StepCoreFrames(2);
    const Vector3 p = OnScreen(stars);
    EXPECT_NEAR(p.y, 720.0f - 72.0f, 0.5f);
    EXPECT_NEAR(p.x, 640.0f, 0.5f);
    EXPECT_NEAR(p.z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace loglark_content
