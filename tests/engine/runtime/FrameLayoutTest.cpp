// When the frame loop lays out the UI: a drawn frame once, after the frame's changes and before
// drawing; a frame nobody draws not at all, while its taps still reach the buttons under them
// and the root canvases still follow the screen for the rects game code reads.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A backend on the virtual clock that may or may not draw; a drawing one notes what the UI's
// draw lists hold when it draws.
class TestBackend final : public Backend {
public:
    explicit TestBackend(bool draws) : mDraws(draws) {}
    std::string name() const override { return "test"; }
    Clock& clock() override { return mClock; }
    void PollEvents() override {}
    void Render() override {
        std::vector<Color> colours;
        for (const Canvas* c : UiSystem::canvasesInDrawOrder())
            for (const auto& item : c->drawList()) colours.push_back(item.color);
        drawn.push_back(colours);
    }
    bool drawsFrames() const override { return mDraws; }
    bool quitRequested() const override { return false; }
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }

    int width = 1280, height = 720;
    std::vector<std::vector<Color>> drawn;

private:
    bool mDraws;
    VirtualClock mClock;
};

// Turns its image red in LateUpdate, the last moment game code has in a frame.
class LateTint : public Component {
public:
    Image* image = nullptr;
    bool armed = false;
    void LateUpdate() override {
        if (armed) image->SetColor({1, 0, 0, 1});
    }
};

// Reads its canvas's rect in Update, as game code measuring the screen does.
class RectReader : public Component {
public:
    RectTransform* root = nullptr;
    std::vector<Vector2> sizes;
    void Update() override { sizes.push_back({root->rect().width, root->rect().height}); }
};

class FrameLayoutTest : public loglark_test::EngineTest {
protected:
    void TearDown() override {
        Application::Shutdown();
        EngineTest::TearDown();
    }
    void Build() {
        GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateWith<RectTransform>("Button");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(canvas->rectTransform(), false);
        rt->SetSizeDelta({200, 100});
        image = go->AddComponent<Image>();
        auto* button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        tint = canvasObject->AddComponent<LateTint>();
        tint->image = image;
        reader = canvasObject->AddComponent<RectReader>();
        reader->root = canvas->rectTransform();
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    LateTint* tint = nullptr;
    RectReader* reader = nullptr;
    int clicks = 0;
};

TEST_F(FrameLayoutTest, ADrawnFrameIsLaidOutOnceWithEverythingTheFrameChanged) {
    TestBackend backend(true);
    Application::Init(backend);
    Build();
    Application::Step();
    ASSERT_EQ(backend.drawn.size(), 1u);
    EXPECT_EQ(backend.drawn[0], std::vector<Color>{Color(1, 1, 1, 1)});
    tint->armed = true;
    for (int frame = 0; frame < 3; ++frame) {
        const std::uint32_t before = UiSystem::orderStamp();
        Application::Step();
        EXPECT_EQ(UiSystem::orderStamp(), before + 1) << "one layout a frame";
    }
    EXPECT_EQ(backend.drawn.back(), std::vector<Color>{Color(1, 0, 0, 1)}) << "the late change is drawn in its frame";
}

TEST_F(FrameLayoutTest, AFrameNobodyDrawsLaysNothingOutYetItsTapsHitAndItsRectsFollowTheScreen) {
    TestBackend backend(false);
    Application::Init(backend);
    auto script = std::make_shared<ScriptedInput>();
    script->AddAtFrame(5, InputEvent::TouchDown(0, {640, 360}));
    script->AddAtFrame(6, InputEvent::TouchUp(0, {640, 360}));
    Input::SetSource(script);
    Build();
    Application::Step();
    EXPECT_EQ(reader->sizes.back(), Vector2(1280, 720)) << "the root canvas is placed before the first Update";
    const std::uint32_t quiet = UiSystem::orderStamp();
    Application::Step();
    Application::Step();
    EXPECT_EQ(UiSystem::orderStamp(), quiet) << "no tap, nothing to order";
    EXPECT_TRUE(canvas->drawList().empty());
    for (int i = 0; i < 5; ++i) Application::Step();
    EXPECT_EQ(clicks, 1) << "the tap found the button without a layout of the frame";
    EXPECT_TRUE(canvas->drawList().empty());

    backend.width = 1000;
    backend.height = 500;
    Application::Step();
    EXPECT_EQ(reader->sizes.back(), Vector2(1000, 500)) << "a new screen size reaches Update in its frame";
}

}  // namespace
