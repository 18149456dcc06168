/*
 * Drives the UI event system with made-up touch and mouse events and checks who gets them: which
 * target under a point is hit first, how a press climbs to a handler, and when a press and a
 * release add up to a click. Most tests build buttons with MakeButton, feed events straight in
 * through Send or Tap, and compare the clicks list, to which each button's listener adds its name.
 * One test goes through the Input queue instead, where Input::BeginFrame comes before
 * EventSystem::Process. Two tests stand apart: one changes a UiEvent's listener list while it
 * runs, the other checks a button's interactable state against changing groups above it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

// Records what reached it.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Not owned, and the handlers use it without a null check, so a test has to set it before the
    // first press arrives.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData& e) override { log->push_back("down " + name() + Id(e)); }
    void OnPointerUp(const PointerEventData& e) override { log->push_back("up " + name() + Id(e)); }
    // Finger 3 gives " #3", so a press on "icon" is logged as "down icon #3". A negative id, such
    // as the mouse's -1, adds nothing.
    static std::string Id(const PointerEventData& e) {
        return e.pointerId >= 0 ? " #" + std::to_string(e.pointerId) : "";
    }
};

// GoogleTest builds a new fixture object for each test, so the canvas pointer and the clicks list
// start afresh every time.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // The Image is what a raycast hits and the Button on the same object is what acts on it, so
    // tests can switch off one without the other. The rect is x, y, width, height: {100, 100, 200,
    // 200} covers 100 to 300 on both axes. The listener copies the name, since the reference may
    // be to a temporary string that is gone by the time of the click.
    Button* MakeButton(const std::string& name, Rect screen, Canvas* on = nullptr, RectTransform* parent = nullptr) {
        auto* image = MakeAt<Image>(name, on ? on : canvas, screen, parent);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Bypasses the Input queue. The events of one call are handled in order, so a whole gesture,
    // or several fingers interleaved, fits in one list.
    static void Send(std::vector<InputEvent> events) { EventSystem::current()->ProcessEvents(events); }
    static void Tap(Vector2 p, int finger = 0) {
        Send({InputEvent::TouchDown(finger, p), InputEvent::TouchUp(finger, p)});
    }

    Canvas* canvas = nullptr;
    // Names in the order of the clicks, repeats included, so comparing the whole list also catches
    // extra clicks and a wrong order.
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TheTopMostTargetTakesTheClick) {
    // a covers 100 to 300 and b 200 to 400 on both axes, so (250, 250) is in both, (150, 150) in a
    // alone and (500, 500) in neither.
    Button* a = MakeButton("a", {100, 100, 200, 200});
    MakeButton("b", {200, 200, 200, 200});
    Tap({250, 250});  // where both are: b is drawn later
    Tap({150, 150});  // only a
    Tap({500, 500});  // neither
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a"}));

    clicks.clear();
    // The last sibling is drawn last, which puts a over b where they overlap.
    a->transform()->SetAsLastSibling();
    Tap({250, 250});
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});

    // A canvas sorted above wins whatever the hierarchy says.
    clicks.clear();
    Canvas* popups = MakeCanvas("popups", 10);
    MakeButton("popup", {0, 0, 1280, 720}, popups);
    // First in the hierarchy would put it at the back if siblings decided; the sorting order of 10
    // has to win on its own.
    popups->transform()->SetAsFirstSibling();
    Tap({250, 250});
    EXPECT_EQ(clicks, std::vector<std::string>{"popup"});

    const auto hits = EventSystem::current()->RaycastAll({250, 250});
    // An ASSERT, because the lines after it index the list and must not run on a shorter one. The
    // hits come front to back: the popup by its canvas order, then a, then b, as a was made the
    // last sibling above.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "popup");
    EXPECT_EQ(hits[1].gameObject->name(), "a");
    EXPECT_EQ(hits[2].gameObject->name(), "b");
    ExpectVec(hits[1].worldPosition, {250, 250, 0});
}

TEST_F(EventSystemTest, GroupsHiddenObjectsAndNonTargetsLetPressesThrough) {
    // Fills the screen behind the front button, so a press that is let through shows up as a click
    // on "back", while an empty list means that something caught the press and did nothing with
    // it.
    MakeButton("back", {0, 0, 1280, 720});
    Button* front = MakeButton("front", {100, 100, 200, 200});
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    const Vector2 p{150, 150};

    struct Case {
        const char* what;
        void (*set)(Button*, CanvasGroup*);
        const char* clicked;  // nullptr: nobody
    };
    // The cases fall into two kinds. What keeps the image from being hit (no raycast blocking, not
    // a target, hidden, disabled) sends the press to "back"; what only keeps the button from
    // acting (not interactable, button disabled) still catches the press, so nobody is clicked.
    // Alpha 0 does neither.
    const Case cases[] = {
        {"as built", [](Button*, CanvasGroup*) {}, "front"},
        {"group does not block raycasts", [](Button*, CanvasGroup* g) { g->SetBlocksRaycasts(false); }, "back"},
        {"group not interactable: it swallows the press", [](Button*, CanvasGroup* g) { g->SetInteractable(false); },
         nullptr},
        {"group at alpha 0 still catches", [](Button*, CanvasGroup* g) { g->SetAlpha(0); }, "front"},
        {"image not a raycast target",
         [](Button* b, CanvasGroup*) { b->GetComponent<Image>()->SetRaycastTarget(false); }, "back"},
        {"object hidden", [](Button* b, CanvasGroup*) { b->gameObject()->SetActive(false); }, "back"},
        {"image disabled", [](Button* b, CanvasGroup*) { b->GetComponent<Image>()->SetEnabled(false); }, "back"},
        {"button not interactable", [](Button* b, CanvasGroup*) { b->SetInteractable(false); }, nullptr},
        {"button disabled: its image still catches the press", [](Button* b, CanvasGroup*) { b->SetEnabled(false); },
         nullptr},
    };
    // All cases share one button and group, so each pass ends by undoing whatever any case may
    // have changed. A new case that touches another property needs its own line there, or it leaks
    // into the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        c.set(front, group);
        Tap(p);
        if (c.clicked)
            EXPECT_EQ(clicks, std::vector<std::string>{c.clicked});
        else
            EXPECT_TRUE(clicks.empty());
        // Back to as built.
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        front->gameObject()->SetActive(true);
        front->SetEnabled(true);
        front->SetInteractable(true);
        front->GetComponent<Image>()->SetEnabled(true);
        front->GetComponent<Image>()->SetRaycastTarget(true);
    }
}

TEST_F(EventSystemTest, AClickIsAPressAndReleaseOnTheSameButton) {
    MakeButton("a", {0, 0, 100, 100});
    MakeButton("b", {200, 0, 100, 100});
    // Released on the other button: no click for either.
    Send({InputEvent::TouchDown(0, {50, 50}), InputEvent::TouchUp(0, {250, 50})});
    // Released on nothing.
    Send({InputEvent::TouchDown(0, {50, 50}), InputEvent::TouchUp(0, {50, 500})});
    // Dragged off and back before the release: a click.
    Send({InputEvent::TouchDown(0, {50, 50}), InputEvent::TouchMove(0, {500, 500}), InputEvent::TouchMove(0, {60, 60}),
          InputEvent::TouchUp(0, {60, 60})});
    // Cancelled by the system: no click.
    Send({InputEvent::TouchDown(0, {250, 50}), InputEvent::TouchCancel(0, {250, 50})});
    // Pressed outside, released on a button: no click.
    Send({InputEvent::TouchDown(0, {50, 500}), InputEvent::TouchUp(0, {50, 50})});
    // Of the five gestures only the third clicks: it leaves a at (500, 500) but is back on it at
    // (60, 60) for the release. The list is not cleared in between, so a stray click from any
    // other gesture would show here.
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

TEST_F(EventSystemTest, PressesGoUpTheTreeToTheirHandlers) {
    std::vector<std::string> log;
    Button* button = MakeButton("button", {0, 0, 300, 100});
    // The label on the button is a raycast target without handlers of its own.
    auto* label = MakeAt<Text>("label", canvas, {10, 10, 100, 50}, Rt(button->gameObject()));
    label->SetText("Play");
    // An icon with its own press handler, also on the button.
    auto* icon = MakeAt<Image>("icon", canvas, {200, 10, 50, 50}, Rt(button->gameObject()));
    // Recorder handles down and up but not the click, which is the point: taking the press is
    // enough to keep the button above it in the tree from getting a click.
    auto* rec = icon->gameObject()->AddComponent<Recorder>();
    rec->log = &log;

    // (20, 20) is on the label, which spans 10 to 110 by 10 to 60. With no handler there, the
    // press climbs to the button, its parent.
    Tap({20, 20});
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
    // The icon took the press; the button under it gets no click from it.
    clicks.clear();
    // (210, 20) is inside the icon, which spans 200 to 250 by 10 to 60. Finger 3 shows that the id
    // reaches the handlers.
    Tap({210, 20}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"down icon #3", "up icon #3"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ATouchAreaActsOnThePress) {
    // The full-screen input box of a run: every press counts, wherever the finger lifts.
    auto* box = MakeAt<Image>("inputBox", canvas, {0, 0, 1280, 720});
    // A fully transparent colour does not stop the image from catching presses.
    box->SetColor(Colors::clear);
    auto* trigger = box->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> log;
    trigger->onPointerDown.AddListener([&] { log.push_back("press"); });
    trigger->onPointerUp.AddListener([&] { log.push_back("lift"); });
    trigger->onPointerClick.AddListener([&] { log.push_back("click"); });
    Send({InputEvent::TouchDown(0, {10, 10}), InputEvent::TouchDown(1, {900, 500}), InputEvent::TouchUp(0, {10, 10}),
          InputEvent::TouchCancel(1, {900, 500})});
    // Both fingers press, then finger 0 lifts, which gives the lift before the click. Finger 1 is
    // cancelled: that still reports a lift, so a press is always paired here, but no click.
    EXPECT_EQ(log, (std::vector<std::string>{"press", "press", "lift", "click", "lift"}));
    // Hidden between runs, it lets presses through.
    log.clear();
    box->gameObject()->SetActive(false);
    Tap({10, 10});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, PressedAndDisabledButtonsAreTinted) {
    Button* b = MakeButton("b", {0, 0, 100, 100});
    auto* image = b->GetComponent<Image>();
    const auto& colors = b->colors();
    Send({InputEvent::TouchDown(0, {50, 50})});
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(EventSystem::current()->pressedObject(0), b->gameObject());
    EXPECT_EQ(image->tintColor(), colors.pressedColor);
    // Released off the button, so the press ends without a click and the list is still empty at
    // the end of the test.
    Send({InputEvent::TouchUp(0, {500, 500})});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(EventSystem::current()->pressedObject(0), nullptr);
    EXPECT_EQ(image->tintColor(), colors.normalColor);

    // The button's own switch changes the tint at once, with no frame in between, unlike the group
    // further down.
    b->SetInteractable(false);
    EXPECT_EQ(image->tintColor(), colors.disabledColor);
    Send({InputEvent::TouchDown(0, {50, 50})});
    EXPECT_FALSE(b->IsPressed());
    Send({InputEvent::TouchUp(0, {50, 50})});
    // Switched back on first, so that the group added next is the only reason for the button to be
    // off.
    b->SetInteractable(true);
    // A group above switched off: the tint follows by the next late update.
    b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The answer is right straight away; only the tint has to wait for the frame stepped next.
    EXPECT_FALSE(b->IsInteractable());
    loglark_test::StepCoreFrame();
    EXPECT_EQ(image->tintColor(), colors.disabledColor);
    EXPECT_TRUE(clicks.empty());

    // Without a transition the tint goes back to white, even though the group still holds the
    // button off.
    b->SetTransition(Selectable::Transition::None);
    EXPECT_EQ(image->tintColor(), Colors::white);
}

TEST_F(EventSystemTest, EveryTapOfTheFrameCountsThroughInput) {
    MakeButton("a", {0, 0, 100, 100});
    Input::QueueEvent(InputEvent::TouchDown(0, {50, 50}));
    Input::QueueEvent(InputEvent::TouchUp(0, {50, 50}));
    Input::QueueEvent(InputEvent::MouseDown({50, 50}));
    Input::QueueEvent(InputEvent::MouseUp({50, 50}));
    Input::QueueEvent(InputEvent::MouseDown({50, 50}, 1));  // right button: not for the UI
    Input::QueueEvent(InputEvent::MouseUp({50, 50}, 1));
    // Comes before Process, which is handed no events here and works from what Input gathered for
    // the frame. The touch tap and the left mouse tap of that one frame both count, hence two
    // clicks on a.
    Input::BeginFrame();
    EventSystem::Process();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "a"}));

    // Two fingers at once, lifted in the other order.
    clicks.clear();
    MakeButton("b", {200, 0, 100, 100});
    // Presses are kept per finger: finger 1 lifts first, so b is clicked before a, although a was
    // pressed first.
    Send({InputEvent::TouchDown(0, {50, 50}), InputEvent::TouchDown(1, {250, 50}), InputEvent::TouchUp(1, {250, 50}),
          InputEvent::TouchUp(0, {50, 50})});
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a"}));

    // Switched off, the event system lets everything pass.
    clicks.clear();
    // Still reachable through current() while disabled, which Tap and the line that switches it on
    // again rely on.
    EventSystem::current()->SetEnabled(false);
    Tap({50, 50});
    EventSystem::current()->SetEnabled(true);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ListenersMayDestroyOrHideWhatWasClicked) {
    MakeButton("back", {0, 0, 1280, 720});
    Button* closer = MakeButton("closer", {0, 0, 100, 100});
    // Added after the listener from MakeButton, and listeners run in the order they were added, so
    // the name is recorded before the button is destroyed in the middle of its own click.
    closer->onClick.AddListener([closer] { DestroyImmediate(closer->gameObject()); });
    Button* hider = MakeButton("hider", {200, 0, 100, 100});
    hider->onClick.AddListener([hider] { hider->gameObject()->SetActive(false); });
    // Two taps in a frame: the second reaches what is behind the first's button.
    Send({InputEvent::TouchDown(0, {50, 50}), InputEvent::TouchUp(0, {50, 50}), InputEvent::TouchDown(0, {50, 50}),
          InputEvent::TouchUp(0, {50, 50}), InputEvent::TouchDown(0, {250, 50}), InputEvent::TouchUp(0, {250, 50}),
          InputEvent::TouchDown(0, {250, 50}), InputEvent::TouchUp(0, {250, 50})});
    // At (50, 50) the first tap clicks closer and destroys it, so the second lands on back; at
    // (250, 50) the same happens with hider, which is only hidden.
    EXPECT_EQ(clicks, (std::vector<std::string>{"closer", "back", "hider", "back"}));

    // A button destroyed while held gives no click and nothing breaks.
    clicks.clear();
    Button* held = MakeButton("held", {400, 0, 100, 100});
    Send({InputEvent::TouchDown(0, {450, 50})});
    // By the time of the release, back lies under the finger at (450, 50), but the press did not
    // begin on it, so it gets no click either.
    DestroyImmediate(held->gameObject());
    Send({InputEvent::TouchUp(0, {450, 50})});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, PointerOverUi) {
    MakeButton("a", {0, 0, 100, 100});
    EventSystem* es = EventSystem::current();
    EXPECT_FALSE(es->IsPointerOverGameObject());
    Send({InputEvent::MouseMove({50, 50})});
    EXPECT_TRUE(es->IsPointerOverGameObject());
    // The mouse is pointer -1. Finger 0 has not touched anything, so asking for it gives false
    // even while the mouse is over the button.
    EXPECT_TRUE(es->IsPointerOverGameObject(-1));
    EXPECT_FALSE(es->IsPointerOverGameObject(0));
    Send({InputEvent::MouseMove({500, 500})});
    EXPECT_FALSE(es->IsPointerOverGameObject());
    // A finger held on the button counts even after the mouse moved elsewhere.
    Send({InputEvent::TouchDown(2, {10, 10}), InputEvent::MouseMove({600, 600})});
    // Without an id the question covers more than the mouse, which is now at (600, 600) over
    // nothing: finger 2 is enough to make it true.
    EXPECT_TRUE(es->IsPointerOverGameObject());
    EXPECT_TRUE(es->IsPointerOverGameObject(2));
    EXPECT_EQ(es->RaycastTop({10, 10})->name(), "a");
    EXPECT_EQ(es->RaycastTop({600, 600}), nullptr);
}

TEST_F(EventSystemTest, CameraCanvasesTakePressesWhereTheyAreSeen) {
    GameObject* camGo = GameObject::Create("UiCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    camGo->transform()->SetPosition({0, 0, -10});
    Canvas* world = MakeCanvas("world");
    world->SetRenderMode(RenderMode::ScreenSpaceCamera);
    world->SetWorldCamera(cam);
    world->SetPlaneDistance(5);
    // Covers 600 to 680 by 300 to 420 on the screen, so the tap at (640, 360) hits its middle and
    // the one at (10, 10) misses.
    MakeButton("seen", {600, 300, 80, 120}, world);
    Tap({640, 360});
    Tap({10, 10});
    EXPECT_EQ(clicks, std::vector<std::string>{"seen"});
    // Overlay canvases lie over camera ones.
    MakeButton("overlay", {0, 0, 1280, 720});
    Tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"seen", "overlay"}));
}

// What is drawn on top takes the tap: a camera of higher depth draws over a lower one, whatever
// the plane distances of their canvases, and a full-screen blocker on the top camera blocks
// every canvas below it.
TEST_F(EventSystemTest, CamerasOfHigherDepthTakePressesFirst) {
    auto makeCamera = [](const std::string& name, float depth) {
        GameObject* go = GameObject::Create(name);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetDepth(depth);
        go->transform()->SetPosition({0, 0, -10});
        return cam;
    };
    // Leaving out the order gives 0, so canvases on the same camera are only ranked by it where a
    // test passes one.
    auto makeCameraCanvas = [](const std::string& name, Camera* cam, float distance, int order = 0) {
        Canvas* c = MakeCanvas(name, order);
        c->SetRenderMode(RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(cam);
        c->SetPlaneDistance(distance);
        return c;
    };
    Camera* game = makeCamera("GameCamera", 0);
    Camera* ui = makeCamera("UiCamera", 10);
    // The game camera's canvas is nearer its camera than the UI canvas is to its own.
    Canvas* hud = makeCameraCanvas("hud", game, 10);
    Canvas* windows = makeCameraCanvas("windows", ui, 100);
    // Same camera and distance as windows; only the order of 5 sets it above.
    Canvas* popups = makeCameraCanvas("popups", ui, 100, 5);
    MakeButton("input box", {0, 0, 1280, 720}, hud);
    MakeButton("ok", {560, 300, 160, 120}, windows);
    MakeButton("popup", {0, 600, 200, 120}, popups);

    // The input box lies under all three taps. (640, 360) is also in ok, which spans 560 to 720 by
    // 300 to 420, and (100, 650) in popup, so only (1000, 100) gets down to the box.
    Tap({640, 360});
    Tap({100, 650});
    Tap({1000, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "popup", "input box"}));

    const auto hits = EventSystem::current()->RaycastAll({100, 650});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->name(), "popup");
    EXPECT_EQ(hits[1].gameObject->name(), "input box");

    // Swapping the depths swaps who is on top.
    clicks.clear();
    // 20 beats the UI camera's 10, so the input box now covers ok.
    game->SetDepth(20);
    Tap({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"input box"});

    // A blocker over the whole screen on the top camera takes every tap.
    clicks.clear();
    // Back to the first ranking, so that the blocker is on the top camera again; its order of 50
    // sets it above popups as well.
    game->SetDepth(0);
    Canvas* blinds = makeCameraCanvas("blinds", ui, 100, 50);
    // A bare image with no button or handler: being a raycast target is enough to stop a tap,
    // which is not passed on to the canvases below.
    MakeAt<Image>("super blind", blinds, {0, 0, 1280, 720});
    Tap({640, 360});
    Tap({1000, 100});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(EventSystem::current()->RaycastTop({1000, 100})->name(), "super blind");
}

TEST(UiEventTest, ListenersChangingTheListWhileItRuns) {
    UiEvent ev;
    std::vector<int> calls;
    // Filled in after the first listener is added. That listener holds it by reference, so it
    // reads the real id when it runs.
    UiEvent::Id second = 0;
    ev.AddListener([&] {
        calls.push_back(1);
        ev.RemoveListener(second);                    // not called this time
        ev.AddListener([&] { calls.push_back(3); });  // waits for the next call
    });
    second = ev.AddListener([&] { calls.push_back(2); });
    // A null function is refused with id 0 and is not stored, as the count of 2 further down
    // confirms.
    EXPECT_EQ(ev.AddListener(nullptr), 0u);
    ev.Invoke();
    EXPECT_EQ(calls, std::vector<int>{1});
    // Two at the start, less the second, plus the one added during the call.
    EXPECT_EQ(ev.listenerCount(), 2);
    calls.clear();
    ev.Invoke();
    // The first listener runs again: removing the id that is already gone does nothing, and it
    // adds another 3 that waits its turn, so there is one 3 here and not two.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    UiEvent clearing;
    int after = 0;
    // Clearing the list during a call also stops the listeners that had not run yet, so the
    // counter stays at 0 even after the first Invoke.
    clearing.AddListener([&] { clearing.RemoveAllListeners(); });
    clearing.AddListener([&] { ++after; });
    clearing.Invoke();
    clearing.Invoke();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clearing.listenerCount(), 0);
}

}  // namespace

namespace {

// A button keeps what the groups above it said between frames: each way the answer can change
// must be seen on the next question (and in the tint the next frame brings up to date).
TEST_F(EventSystemTest, AButtonSeesEveryChangeOfTheGroupsAboveIt) {
    // The tree is canvas, panel, row, button, with elsewhere beside the panel. The button is two
    // levels below the group, so changes far above it have to reach it too.
    RectTransform* panel = MakeRect("panel", Rt(canvas->gameObject()));
    RectTransform* row = MakeRect("row", panel);
    RectTransform* elsewhere = MakeRect("elsewhere", Rt(canvas->gameObject()));
    Button* b = MakeButton("b", {100, 100, 200, 200}, nullptr, row);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    ASSERT_TRUE(b->IsInteractable());

    struct Step {
        const char* what;
        // A std::function, since the steps capture the test's locals, which a plain function
        // pointer cannot do.
        std::function<void()> apply;
        bool interactable;
    };
    // Set by one step and used by two later ones, the second of which destroys it.
    CanvasGroup* added = nullptr;
    // The steps build on each other and nothing is reset in between, so their order matters: each
    // expected answer holds only after all the steps before it.
    const std::vector<Step> steps = {
        {"the panel's group shuts", [&] { group->SetInteractable(false); }, false},
        {"moving the panel changes nothing",
         [&] {
             // The control step: a move without a new parent must leave the answer as it was.
             panel->SetLocalPosition({10, 0, 0});
         },
         false},
        {"the group is switched off", [&] { group->SetEnabled(false); }, true},
        {"and on again", [&] { group->SetEnabled(true); }, false},
        {"a group on the row ignores the ones above",
         [&] {
             added = row->gameObject()->AddComponent<CanvasGroup>();
             added->SetIgnoreParentGroups(true);
         },
         true},
        {"it stops ignoring them", [&] { added->SetIgnoreParentGroups(false); }, false},
        {"the row's group goes", [&] { DestroyImmediate(added); }, false},
        {"the row moves out from under the panel", [&] { row->SetParent(elsewhere, true); }, true},
        {"and back under it", [&] { row->SetParent(panel, true); }, false},
        {"the panel's object is hidden", [&] { panel->gameObject()->SetActive(false); }, true},
        {"and shown", [&] { panel->gameObject()->SetActive(true); }, false},
        {"the group opens", [&] { group->SetInteractable(true); }, true},
        {"a shut group is added above",
         [&] {
             // The panel is not under elsewhere yet, so this group does not count until the next
             // line moves the panel there. The panel's own group was opened in the step before,
             // which leaves this one as the only cause.
             elsewhere->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
             panel->SetParent(elsewhere, true);
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.apply();
        EXPECT_EQ(b->IsInteractable(), s.interactable);
        // The button's own switch stays on throughout, so its answer has to match what the groups
        // give for the same object.
        EXPECT_EQ(b->IsInteractable(), CanvasGroup::StateOf(b->gameObject()).interactable);
    }
}

}  // namespace
