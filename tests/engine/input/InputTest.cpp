/*
 * Feeds made-up input events into a queue and checks the state that games read from it frame by
 * frame. Events change nothing until the next frame begins; that applies them in order and sets
 * the down, held and up answers, the touch list and the list of the frame's events. Mouse, touch
 * and keys share this path, and the first finger also acts as mouse button 0. Each test therefore
 * alternates between queueing events, beginning a frame and reading the state. Later steps in a
 * test build on what earlier ones left held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using T = InputEvent::Type;

namespace {

class InputTest : public loglark_test::EngineTest {
protected:
    // Begins a frame for the clock and then for the input. Whatever was queued before this call is
    // applied by it.
    static void Frame() {
        Time::BeginFrame(1.0 / 60.0);
        Input::BeginFrame();
    }
    static void Queue(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) Input::QueueEvent(e);
    }
    // The three answers are compared as one value, so a failing check covers all of them. They are
    // independent: down and up tell what happened during the frame, held tells how it ended.
    struct Buttons {
        bool down, held, up;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons Mouse0() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
};

TEST_F(InputTest, PressAndReleaseWithinOneFrameGiveBothDownAndUp) {
    Queue({InputEvent::MouseDown({10, 20}), InputEvent::MouseUp({12, 22})});
    EXPECT_EQ(Mouse0(), (Buttons{false, false, false})) << "nothing applies before BeginFrame";
    Frame();
    // Both edges are kept although the button is already up again, so a quick tap between two
    // frames is not lost.
    EXPECT_EQ(Mouse0(), (Buttons{true, false, true}));
    EXPECT_EQ(Input::mousePosition(), Vector3(12, 22, 0));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{false, false, false})) << "a press is reported in one frame only";
    EXPECT_TRUE(Input::frameEvents().empty());
}

TEST_F(InputTest, HeldAcrossFramesReportsDownOnceThenHeldThenUp) {
    Queue({InputEvent::MouseDown({5, 5})});
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{true, true, false}));
    Frame();
    Frame();
    // Two frames have begun since the press: down was true in the first one only, while held goes
    // on.
    EXPECT_EQ(Mouse0(), (Buttons{false, true, false}));
    Queue({InputEvent::MouseMove({50, 60})});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector3(50, 60, 0));
    EXPECT_EQ(Mouse0(), (Buttons{false, true, false}));
    Queue({InputEvent::MouseUp({50, 60})});
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{false, false, true}));
    // Other buttons are separate; numbers out of range read false.
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, TwoPressesInOneFrameAreBothInTheFrameEvents) {
    Queue({InputEvent::MouseDown({1, 1}), InputEvent::MouseUp({1, 1}), InputEvent::MouseDown({300, 40}),
           InputEvent::MouseUp({300, 40})});
    // Queued before the frame begins, like the four above, so it is applied along with them.
    Input::QueueEvent(InputEvent::MouseDown({9, 9}));  // arrives after this frame began: next frame
    Frame();
    const auto& ev = Input::frameEvents();
    // All five events are there in the order they were queued. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(ev.size(), 5u);
    const std::vector<T> types{T::PointerDown, T::PointerUp, T::PointerDown, T::PointerUp, T::PointerDown};
    for (std::size_t i = 0; i < ev.size(); ++i) EXPECT_EQ(ev[i].type, types[i]) << i;
    // Each event keeps its own position. The mouse position alone would show only where the last
    // event was.
    EXPECT_EQ(ev[2].position, Vector2(300, 40));
    EXPECT_EQ(ev[2].pointerId, InputEvent::kMouseLeft);
    EXPECT_EQ(Mouse0(), (Buttons{true, true, true})) << "ends held after the last press";

    // Events queued during a frame wait for the next BeginFrame.
    Input::QueueEvent(InputEvent::MouseUp({9, 9}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::frameEvents().size(), 5u);
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{false, false, true}));
    ASSERT_EQ(Input::frameEvents().size(), 1u);
}

// Phases of finger 0 frame by frame, for the events queued before each frame.
struct PhaseCase {
    // Each inner list of frames is queued just before one frame, and an empty one stands for a
    // frame without input. The phases need one entry per frame, since the whole lists are
    // compared.
    const char* name;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::string> phases;  // "-" when the finger is not on the screen
};

// Looks the finger up by its id, because its index in the touch list depends on which other
// fingers are down.
std::string PhaseOfFinger0() {
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != 0) continue;
        switch (t.phase) {
            case TouchPhase::Began: return "Began";
            case TouchPhase::Moved: return "Moved";
            case TouchPhase::Stationary: return "Stationary";
            case TouchPhase::Ended: return "Ended";
            case TouchPhase::Canceled: return "Canceled";
        }
    }
    return "-";
}

TEST_F(InputTest, TouchPhasesFrameByFrame) {
    const Vector2 a{100, 100}, b{110, 130};
    // A touch shows one phase per frame, so events that come too fast are spread out. Two taps
    // queued together take four frames, Began, Ended, Began, Ended, and the finger is gone in the
    // fifth.
    const std::vector<PhaseCase> cases = {
        {"press, hold, move, lift",
         {{InputEvent::TouchDown(0, a)}, {}, {InputEvent::TouchMove(0, b)}, {}, {InputEvent::TouchUp(0, b)}, {}},
         {"Began", "Stationary", "Moved", "Stationary", "Ended", "-"}},
        {"down and up in one frame: the end shows the next frame",
         {{InputEvent::TouchDown(0, a), InputEvent::TouchUp(0, a)}, {}, {}},
         {"Began", "Ended", "-"}},
        {"two taps in one frame: each shows Began and Ended",
         {{InputEvent::TouchDown(0, a), InputEvent::TouchUp(0, a), InputEvent::TouchDown(0, b),
           InputEvent::TouchUp(0, b)},
          {},
          {},
          {},
          {}},
         {"Began", "Ended", "Began", "Ended", "-"}},
        {"moved after a press in the same frame stays Began",
         {{InputEvent::TouchDown(0, a), InputEvent::TouchMove(0, b)}, {InputEvent::TouchCancel(0, b)}, {}},
         {"Began", "Canceled", "-"}},
        {"stray up and move of an unknown finger are ignored",
         {{InputEvent::TouchUp(0, a)}, {InputEvent::TouchMove(0, a)}},
         {"-", "-"}},
    };
    for (const PhaseCase& c : cases) {
        // Clears what the case before left behind, so that each one starts with no finger down.
        Input::Reset();
        std::vector<std::string> seen;
        for (const auto& events : c.frames) {
            for (const InputEvent& e : events) Input::QueueEvent(e);
            Frame();
            seen.push_back(PhaseOfFinger0());
        }
        EXPECT_EQ(seen, c.phases) << c.name;
    }
}

TEST_F(InputTest, TouchPositionsDeltasAndSeveralFingers) {
    Queue({InputEvent::TouchDown(3, {10, 10}), InputEvent::TouchDown(7, {500, 200})});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The argument is an index into the current touches, not a finger id: here index 0 is finger 3
    // and index 1 is finger 7.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    Queue({InputEvent::TouchMove(7, {520, 190}), InputEvent::TouchMove(7, {530, 180})});
    Frame();
    const Touch t = Input::GetTouch(1);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(530, 180));
    // Measured from the last frame's position: (530, 180) - (500, 200) = (30, -20). The stop at
    // (520, 190) does not show.
    EXPECT_EQ(t.deltaPosition, Vector2(30, -20)) << "the frame's moves add up";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    loglark_test::LogCapture log;
    // An index past the end gives a touch with finger id -1 and a log message, so the caller has a
    // value it can test.
    const Touch bad = Input::GetTouch(2);
    EXPECT_EQ(bad.fingerId, -1);
    EXPECT_TRUE(log.Contains("GetTouch(2)"));
}

TEST_F(InputTest, PrimaryFingerDrivesMouseButtonZero) {
    Queue({InputEvent::TouchDown(4, {200, 300})});
    Frame();
    // The finger gives the same down and held as a real press, so code that reads only the mouse
    // works with touch too.
    EXPECT_EQ(Mouse0(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), Vector3(200, 300, 0));

    // A second finger neither presses again nor moves the pointer.
    Queue({InputEvent::TouchDown(5, {900, 100}), InputEvent::TouchMove(4, {210, 310})});
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{false, true, false}));
    // The position is from finger 4's move, though finger 5 came down in the same frame.
    EXPECT_EQ(Input::mousePosition(), Vector3(210, 310, 0));

    // Lifting the primary finger releases the button though finger 5 stays down, and finger 5
    // does not become the pointer.
    Queue({InputEvent::TouchUp(4, {210, 310}), InputEvent::TouchMove(5, {950, 120})});
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), Vector3(210, 310, 0));
    EXPECT_EQ(Input::touchCount(), 2) << "finger 4 shows Ended this frame";

    // With the simulation off, touches leave the mouse alone.
    Queue({InputEvent::TouchUp(5, {950, 120})});
    Frame();
    Input::SetSimulateMouseWithTouches(false);
    Queue({InputEvent::TouchDown(1, {5, 5})});
    Frame();
    EXPECT_EQ(Mouse0(), (Buttons{false, false, false}));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, KeysAndTheBackKey) {
    Queue({InputEvent::KeyDownEvent(KeyCode::Escape), InputEvent::KeyUpEvent(KeyCode::Escape),
           InputEvent::KeyDownEvent(KeyCode::Space)});
    Frame();
    // The back key is reported even though Escape was released in the same frame; held, by
    // contrast, is already false.
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());

    // Auto-repeat downs of a held key are not new presses; an unmatched up is ignored.
    Queue({InputEvent::KeyDownEvent(KeyCode::Space), InputEvent::KeyUpEvent(KeyCode::F11)});
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F11));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());

    Queue({InputEvent::KeyUpEvent(KeyCode::Space)});
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
    // Neither the empty key nor a value far outside the known codes may read as pressed.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(100000)));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverythingHeld) {
    // Holds one thing of each kind: a key, mouse button 1, and a finger that in turn holds button
    // 0.
    Queue({InputEvent::KeyDownEvent(KeyCode::A), InputEvent::MouseDown({1, 2}, 1), InputEvent::TouchDown(0, {3, 4})});
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::A));
    ASSERT_TRUE(Input::GetMouseButton(1));
    ASSERT_TRUE(Input::GetMouseButton(0));

    Queue({InputEvent::Focus(false)});
    // The single focus event produces all the releases below, so the game sees proper ends without
    // any up event from the platform.
    Frame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::anyKey());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The UI hears the releases as cancels, never as clicks.
    const auto& ev = Input::frameEvents();
    // One event was queued and four are listed: the focus loss itself, then the key, the mouse
    // button and the finger. Button 0 was held by the finger and gets no cancel of its own.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, T::FocusLost);
    EXPECT_EQ(ev[1].type, T::KeyUp);
    EXPECT_EQ(ev[2].type, T::PointerCancel);
    EXPECT_EQ(ev[2].mouseButton(), 1);
    EXPECT_EQ(ev[3].type, T::PointerCancel);
    EXPECT_TRUE(ev[3].isTouch());

    // The change and the canceled touch are shown for one frame only.
    Frame();
    EXPECT_FALSE(Input::focusChanged());
    EXPECT_EQ(Input::touchCount(), 0);
    Queue({InputEvent::Focus(true), InputEvent::QuitEvent()});
    Frame();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());
    EXPECT_TRUE(Input::quitRequested());
    Frame();
    EXPECT_TRUE(Input::quitRequested()) << "a quit request stays";
}

TEST_F(InputTest, PlatformCoordinatesBecomeBottomLeftPixels) {
    // The height is what turns y around: a top-left y of 0 becomes 1920 - 0. For the normalized
    // point, x is 0.5 * 1080 = 540 and y is (1 - 0.25) * 1920 = 1440.
    Input::SetScreenSize(1080, 1920);
    EXPECT_EQ(Input::FromTopLeft({100, 0}), Vector2(100, 1920));
    EXPECT_EQ(Input::FromTopLeft({100, 1920}), Vector2(100, 0));
    EXPECT_EQ(Input::FromNormalizedTopLeft({0.5f, 0.25f}), Vector2(540, 1440));
    loglark_test::LogCapture log;
    // One bad side is enough to refuse the whole size, so the height of 100 is not taken over
    // either.
    Input::SetScreenSize(0, 100);
    EXPECT_EQ(Input::screenWidth(), 1080);
    EXPECT_TRUE(log.Contains("keeping 1080 x 1920"));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (KeyCode k : {KeyCode::Escape, KeyCode::Space, KeyCode::Return, KeyCode::A, KeyCode::Z, KeyCode::Alpha0,
                      KeyCode::Alpha9, KeyCode::F1, KeyCode::F11, KeyCode::LeftArrow, KeyCode::RightAlt}) {
        const auto back = KeyCodeFromName(KeyCodeName(k));
        // Asserted, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << KeyCodeName(k);
        EXPECT_EQ(*back, k) << KeyCodeName(k);
    }
    // Some keys answer to a second name, and case does not matter for ENTER. An unknown name gives
    // no key at all rather than a default one.
    EXPECT_EQ(KeyCodeFromName("Back"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("ENTER"), KeyCode::Return);
    EXPECT_EQ(KeyCodeFromName("f13"), std::nullopt);
    EXPECT_EQ(KeyCodeFromName(""), std::nullopt);
    EXPECT_EQ(KeyCodeName(KeyCode::None), "");
}

}  // namespace
