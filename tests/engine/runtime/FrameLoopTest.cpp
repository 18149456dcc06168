/*
 * Drives the application loop on a headless backend and checks the order of work inside a frame,
 * the frame on which scripted input arrives, and when a requested scene load takes effect. A probe
 * component appends words to a shared list from its callbacks, and the first test compares that
 * list with the expected sequence. The fixture starts the application before each test and shuts
 * it down afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Application.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Written by the probe's callbacks and tweens; a global outlives a test, so the fixture empties it
// first.
std::vector<std::string> gOrder;

// Records each pass of one frame: Update, routine, trigger, tween, LateUpdate, late tween.
class Probe : public Component {
public:
    bool armed = false;
    void Start() override {
        StartCoroutine(Co_Tick());
        // The tween callbacks capture nothing and so cannot see armed. They test for a non-empty
        // list instead, which stays empty until an armed callback has pushed the first word.
        Tweens::Value(0.0f, 1.0f, 10.0f, [](float) {
            if (!gOrder.empty()) gOrder.push_back("tween");
        });
        Tweens::Value(0.0f, 1.0f, 10.0f, [](float) {
            if (!gOrder.empty()) gOrder.push_back("late-tween");
        }).SetUpdate(UpdateType::Late);
    }
    void Update() override {
        if (armed) gOrder.push_back("update");
    }
    void LateUpdate() override {
        if (armed) gOrder.push_back("late-update");
    }
    void OnTriggerEnter(Collider&) override {
        if (armed) gOrder.push_back("trigger");
    }

private:
    Routine Co_Tick() {
        for (;;) {
            co_await NextFrame();
            if (armed) gOrder.push_back("routine");
        }
    }
};

class FrameLoopTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gOrder.clear();
        Application::Init(backend);
    }
    void TearDown() override {
        Application::Shutdown();
        EngineTest::TearDown();
    }
    HeadlessBackend backend;
};

TEST_F(FrameLoopTest, PassesRunInTheirOrder) {
    auto* body = GameObject::Create("body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<BoxCollider>();
    auto* probe = body->AddComponent<Probe>();
    auto* coin = GameObject::Create("coin");
    coin->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // The coin starts 10 units away and is moved onto the body between the two steps, so the
    // trigger is entered during the recorded frame.
    coin->transform()->SetPosition({0, 0, 10});
    Application::Step();  // starts
    probe->armed = true;
    coin->transform()->SetPosition({0, 0, 0});
    Application::Step();
    const std::vector<std::string> expected{"update", "routine", "trigger", "tween", "late-update", "late-tween"};
    EXPECT_EQ(gOrder, expected);
}

TEST_F(FrameLoopTest, ScriptedTapsReachTheGameOnTheirFrame) {
    std::string error;
    auto script = ScriptedInput::Parse("0.50 down 640 360\n0.55 up 640 360\n1.0 key escape\n", "taps", error);
    ASSERT_TRUE(script) << error;
    Input::SetSource(std::make_shared<ScriptedInput>(std::move(*script)));
    std::vector<std::int64_t> downs, backs;
    for (int i = 0; i < 90; ++i) {
        Application::Step();
        if (Input::GetMouseButtonDown(0)) downs.push_back(Time::frameCount());
        if (Input::backKeyDown()) backs.push_back(Time::frameCount());
    }
    // At 60 frames a second 0.50 s is frame 30 and 1.0 s is frame 60; the single entry also shows
    // that each flag holds for one frame.
    EXPECT_EQ(downs, (std::vector<std::int64_t>{30}));
    EXPECT_EQ(backs, (std::vector<std::int64_t>{60}));
}

TEST_F(FrameLoopTest, SceneLoadsHappenAfterTheFrameAndRunIsBounded) {
    int builds = 0;
    SceneManager::RegisterScene("S", [&] {
        ++builds;
        GameObject::Create("thing");
    });
    SceneManager::LoadScene("S");
    // LoadScene only records the request. The builder runs once within the five frames below, and
    // after Quit a further Run does no frame at all.
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(Application::Run(5), 5);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(GameObject::Find("thing"), nullptr);
    Application::Quit();
    EXPECT_EQ(Application::Run(5), 0);
}

}  // namespace
