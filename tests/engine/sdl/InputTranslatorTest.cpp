/*
 * Feeds hand-made SDL events to the input code and checks what the engine gets. The first tests
 * call the translator directly with a fixed window and pixel size, so positions, finger ids and
 * keys can be worked out by hand. The later ones go through a real backend: an event reaches it by
 * SDL's queue or by HandleEvent, and Input shows it once BeginFrame has run. Input is global, so
 * those tests reset it before and after.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlInputTranslator.h"
#include "engine/input/Input.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using Type = InputEvent::Type;

// SDL_Event is a union, so the type decides which member may be filled: motion events have their
// own layout, and the button argument is ignored for them. The which argument names the mouse;
// SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in points
// as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A held key sends further key-down events with repeat set.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// A window of 640 x 360 points drawn at 1280 x 720 pixels (a high-DPI screen).
constexpr int kWinW = 640, kWinH = 360, kPixW = 1280, kPixH = 720;

// A point is 2 x 2 pixels here and the result is its centre, with y counted from the bottom. Point
// 320, 180 gives x = 320.5 * 2 = 641 and y = 720 - 180.5 * 2 = 359.
TEST(SdlInputTranslator, MousePositionsBecomeBottomLeftPixels) {
    SdlInputTranslator t;
    InputEvent out;
    ASSERT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::PointerDown);
    EXPECT_EQ(out.mouseButton(), 0);
    EXPECT_FLOAT_EQ(out.position.x, 1.0f);    // the centre of the first point's pixels
    EXPECT_FLOAT_EQ(out.position.y, 719.0f);  // the top row
    ASSERT_TRUE(t.Translate(Mouse(SDL_MOUSEBUTTONUP, 320, 180, SDL_BUTTON_RIGHT), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::PointerUp);
    // SDL numbers the right button 3; the engine's numbers are 0 for left and 1 for right.
    EXPECT_EQ(out.mouseButton(), 1);
    EXPECT_FLOAT_EQ(out.position.x, 641.0f);
    EXPECT_FLOAT_EQ(out.position.y, 359.0f);
    ASSERT_TRUE(t.Translate(Mouse(SDL_MOUSEMOTION, 639, 359), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::PointerMove);
    EXPECT_FLOAT_EQ(out.position.x, 1279.0f);
    EXPECT_FLOAT_EQ(out.position.y, 1.0f);
}

// Translate returns false when an event gives the engine nothing, and the caller must then leave
// the out event alone.
TEST(SdlInputTranslator, IgnoresWhatWouldCountTwiceOrMeansNothing) {
    SdlInputTranslator t;
    InputEvent out;
    // Mouse events SDL makes up from touches: the touches come through on their own.
    EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kWinW, kWinH, kPixW,
                             kPixH, out));
    EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEMOTION, 5, 5, 0, SDL_TOUCH_MOUSEID), kWinW, kWinH, kPixW, kPixH, out));
    // The extra side buttons have no counterpart in the engine.
    EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_X1), kWinW, kWinH, kPixW, kPixH, out));
    // A repeat is dropped, so a held key goes down just once.
    EXPECT_FALSE(t.Translate(Key(SDL_KEYDOWN, SDLK_a, true), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_FALSE(t.Translate(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_FALSE(t.Translate(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f), kWinW, kWinH, kPixW, kPixH, out))
        << "a finger never seen going down";
    EXPECT_FALSE(t.Translate(Window(SDL_WINDOWEVENT_MOVED), kWinW, kWinH, kPixW, kPixH, out));
}

// SDL's finger ids can be any number, while the engine wants small ones. The translator keeps a
// table from one to the other, which lives from finger down to finger up, so one translator must
// see the whole sequence.
TEST(SdlInputTranslator, FingersGetTheSmallestFreeIds) {
    SdlInputTranslator t;
    InputEvent out;
    ASSERT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 90001, 0.25f, 0.25f), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::PointerDown);
    EXPECT_EQ(out.pointerId, 0);
    // Fractions scale straight to pixels, without the half point added for the mouse: x = 0.25 *
    // 1280 = 320, y = 720 - 0.25 * 720 = 540.
    EXPECT_FLOAT_EQ(out.position.x, 320.0f);
    EXPECT_FLOAT_EQ(out.position.y, 540.0f);
    ASSERT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 90002, 0.5f, 0.5f), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.pointerId, 1);
    ASSERT_TRUE(t.Translate(Finger(SDL_FINGERMOTION, 90002, 0.75f, 0.5f), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::PointerMove);
    EXPECT_EQ(out.pointerId, 1);
    ASSERT_TRUE(t.Translate(Finger(SDL_FINGERUP, 90001, 0.25f, 0.25f), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::PointerUp);
    // The up event still carries the finger's id; the id is free only afterwards.
    EXPECT_EQ(out.pointerId, 0);
    EXPECT_EQ(t.fingersDown(), 1);
    // Finger 90002 still holds id 1, so the new finger gets 0 and not 2.
    ASSERT_TRUE(t.Translate(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.pointerId, 0) << "the freed id is given out again";
    // Losing focus lets go of every finger, as Input does.
    ASSERT_TRUE(t.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::FocusLost);
    EXPECT_EQ(t.fingersDown(), 0);
    ASSERT_TRUE(t.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kWinW, kWinH, kPixW, kPixH, out));
    EXPECT_EQ(out.type, Type::FocusGained);
}

// The phone's back button and Escape both arrive as Escape, so game code has one key to ask for.
TEST(SdlInputTranslator, KeysAndTheBackButton) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
    };
    SdlInputTranslator t;
    for (const auto& c : cases) {
        InputEvent out;
        ASSERT_TRUE(t.Translate(Key(SDL_KEYDOWN, c.sdl), kWinW, kWinH, kPixW, kPixH, out)) << c.sdl;
        EXPECT_EQ(out.type, Type::KeyDown);
        EXPECT_EQ(out.key, c.key) << c.sdl;
        ASSERT_TRUE(t.Translate(Key(SDL_KEYUP, c.sdl), kWinW, kWinH, kPixW, kPixH, out));
        EXPECT_EQ(out.type, Type::KeyUp);
    }
}

class SdlBackendInputTest : public loglark_test::EngineTest {};

TEST_F(SdlBackendInputTest, AClickWithinOneFrameIsSeenOnceDownAndOnceUp) {
    LOGLARK_REQUIRE_GL(backend);
    Input::Reset();
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), up = Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    SDL_Event back = Key(SDL_KEYDOWN, SDLK_AC_BACK);
    // SDL copies the event into its queue; PollEvents takes it out and BeginFrame makes it part of
    // the frame. Down and up arrive together, and both must show in that one frame.
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    SDL_PushEvent(&back);
    backend->PollEvents();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_EQ(Input::frameEvents().size(), 3u);
    // With nothing new in the queue, the next frame must forget the press and the release.
    backend->PollEvents();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::frameEvents().empty());
    Input::Reset();
}

TEST_F(SdlBackendInputTest, FocusLossAndReturnReachInput) {
    LOGLARK_REQUIRE_GL(backend);
    Input::Reset();
    // HandleEvent takes the event directly, without SDL's queue.
    backend->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Input::BeginFrame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());
    // A phone sending the app to the background says the same; it is not a second change.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    backend->HandleEvent(background);
    Input::BeginFrame();
    // focusChanged tells of a change within this frame, so a second loss while focus is already
    // gone leaves it false.
    EXPECT_FALSE(Input::focusChanged());
    backend->HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Input::BeginFrame();
    EXPECT_TRUE(Input::hasFocus());
    EXPECT_TRUE(Input::focusChanged());
    Input::Reset();
}

TEST_F(SdlBackendInputTest, QuitEventAsksToQuit) {
    // A backend of its own: the shared one must keep running.
    SdlBackendOptions o;
    o.offscreen = true;
    o.audio = false;
    o.width = 64;
    o.height = 64;
    std::unique_ptr<SdlBackend> own;
    try {
        own = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    Input::Reset();
    EXPECT_FALSE(own->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL's queue is shared by the whole process; handing the event over directly keeps it from
    // reaching the shared backend.
    own->HandleEvent(quit);
    // The backend knows of the quit at once, while Input is asked only after BeginFrame.
    EXPECT_TRUE(own->quitRequested());
    Input::BeginFrame();
    EXPECT_TRUE(Input::quitRequested());
    Input::Reset();
}

}  // namespace
