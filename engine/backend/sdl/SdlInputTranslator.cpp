/*
 * Turns SDL mouse, touch, key and window focus events into the engine's InputEvent, at most one
 * for each SDL event. Translate picks the case, and its return value tells the caller whether
 * there is anything to queue. Positions come out in drawable pixels with y growing upwards, while
 * SDL counts y downwards. The finger list is the only state kept from one event to the next, so a
 * finger's down, moves and up must arrive in order at the same translator.
 */
#include "engine/backend/sdl/SdlInputTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
// Scales by drawable size over window size and flips y. The half point aims at the middle of the
// point rather than its corner: in a 1280x720 window with 2560x1440 pixels, point (0, 0) becomes
// (1, 1439). A window side of zero scales by 1 instead of dividing by zero.
Vector2 FromWindowPoints(int x, int y, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    const float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}
}  // namespace

// Gives KeyCode::None for a key the engine has no code for, which Translate then drops. Letters,
// digits and F1 to F12 are mapped by offset, so those runs in KeyCode must stay contiguous and in
// order: SDLK_c is 2 past SDLK_a and lands 2 past KeyCode::A.
KeyCode SdlInputTranslator::KeyFromSdl(std::int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

// A known finger keeps its slot until released; a new one takes the lowest free number. With slots
// 0 and 1 held and 0 lifted, the next finger gets 0 again while the other stays 1.
int SdlInputTranslator::FingerSlot(std::int64_t sdlFinger, bool create) {
    for (const Finger& f : mFingers)
        if (f.sdl == sdlFinger) return f.slot;
    if (!create) return -1;
    int slot = 0;
    while (std::any_of(mFingers.begin(), mFingers.end(), [slot](const Finger& f) { return f.slot == slot; })) ++slot;
    mFingers.push_back({sdlFinger, slot});
    return slot;
}

void SdlInputTranslator::ReleaseFinger(std::int64_t sdlFinger) {
    mFingers.erase(
        std::remove_if(mFingers.begin(), mFingers.end(), [&](const Finger& f) { return f.sdl == sdlFinger; }),
        mFingers.end());
}

// Writes `out` only when it returns true.
bool SdlInputTranslator::Translate(const SDL_Event& e, int windowWidth, int windowHeight, int pixelWidth,
                                   int pixelHeight, InputEvent& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL marks mouse events made up from touches with this id; the finger events already
            // carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return false;
            const Vector2 p =
                FromWindowPoints(e.button.x, e.button.y, windowWidth, windowHeight, pixelWidth, pixelHeight);
            out = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(p, button) : InputEvent::MouseUp(p, button);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out = InputEvent::MouseMove(
                FromWindowPoints(e.motion.x, e.motion.y, windowWidth, windowHeight, pixelWidth, pixelHeight));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so the window size is not
            // needed: y 0.25 on 720 pixels becomes 540.
            const Vector2 p{e.tfinger.x * static_cast<float>(pixelWidth),
                            (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight)};
            // Only a down may claim a slot. Moves and ups of fingers forgotten at a focus loss get
            // -1 and are dropped.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;  // a finger we never saw go down
            if (e.type == SDL_FINGERDOWN) {
                out = InputEvent::TouchDown(slot, p);
            } else if (e.type == SDL_FINGERMOTION) {
                out = InputEvent::TouchMove(slot, p);
            } else {
                out = InputEvent::TouchUp(slot, p);
                ReleaseFinger(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key is reported down once, not again for each automatic repeat.
            if (e.key.repeat) return false;
            const KeyCode key = KeyFromSdl(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            out = e.type == SDL_KEYDOWN ? InputEvent::KeyDownEvent(key) : InputEvent::KeyUpEvent(key);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out = InputEvent::Focus(true);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Input lets go of every finger when focus goes; so do we.
                mFingers.clear();
                out = InputEvent::Focus(false);
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace engine
