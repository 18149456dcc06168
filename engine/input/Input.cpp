/*
 * Turns queued platform events into the state the game polls each frame: held buttons and keys,
 * their press and release edges, a pointer position and a list of touches. Everything reads and
 * writes the one InputState behind S(). BeginFrame drives it: it pumps the source, drops last
 * frame's edges and finished touches, replays the touch events held back, then passes each queued
 * event to Apply, which records it and dispatches it by type. Finger events take two paths:
 * SimulateMouse for button 0 and ApplyTouch for the polled list, which may put an event off to the
 * next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kButtons = 3;

struct TouchSlot {
    bool beganThisFrame = false;
};

struct InputState {
    std::vector<InputEvent> queue;     // filled by QueueEvent
    std::vector<InputEvent> incoming;  // the queue being applied
    std::vector<InputEvent> frame;     // what frameEvents() shows
    // Touch events held back for the next frame (a finger's second transition in one frame).
    std::vector<InputEvent> carry;
    // Swapped with carry before the replay, because ApplyTouch may push to carry again while this
    // one is being walked.
    std::vector<InputEvent> carryNow;
    std::vector<int> lockedFingers;  // fingers whose events go to the next frame

    std::array<bool, kButtons> mouseHeld{};   // the mouse itself
    std::array<bool, kButtons> buttonHeld{};  // mouse, or the primary finger for button 0
    std::array<bool, kButtons> buttonDown{};
    std::array<bool, kButtons> buttonUp{};
    std::bitset<kKeyCodeCount> keyHeld, keyDown, keyUp;
    bool anyDown = false;
    Vector2 mouse{0, 0};

    std::vector<Touch> touches;
    std::vector<TouchSlot> slots;  // parallel to touches
    // Can differ from touches: after a down and an up in one frame the finger is gone here but
    // still shows as Began there.
    std::vector<int> fingersDown;  // fingers down as the raw events tell it
    int primaryFinger = -1;
    bool simulateMouse = true;

    bool focus = true;
    bool focusChanged = false;
    bool quit = false;
    int width = 1280;
    int height = 720;
    std::shared_ptr<InputSource> source;
};

InputState& S() {
    static InputState s;
    return s;
}

// Gives -1 for None and for values outside the tables, so callers must test for a negative index
// before using it on the bitsets.
int KeyIndex(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeCount ? i : -1;
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

void Erase(std::vector<int>& v, int x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Button state from its sources; a change is the frame's Down or Up.
void SetButton(int b, bool held) {
    InputState& s = S();
    if (s.buttonHeld[b] == held) return;
    s.buttonHeld[b] = held;
    if (held) {
        s.buttonDown[b] = true;
        s.anyDown = true;
    } else {
        s.buttonUp[b] = true;
    }
}

// Button 0 is held while either source holds it, so letting go of the mouse with the primary
// finger still down raises no Up, and the other way round.
void RefreshButton(int b) {
    InputState& s = S();
    const bool finger = b == 0 && s.simulateMouse && s.primaryFinger >= 0;
    SetButton(b, s.mouseHeld[b] || finger);
}

void ApplyMouse(const InputEvent& e) {
    InputState& s = S();
    const int b = e.mouseButton();
    // Taken before the button test, so that moves and events of buttons beyond the table still
    // place the pointer.
    s.mouse = e.position;
    if (e.type == InputEvent::Type::PointerMove || b < 0 || b >= kButtons) return;
    // A cancel lets go like a release.
    s.mouseHeld[b] = e.type == InputEvent::Type::PointerDown;
    RefreshButton(b);
}

// The mouse as the raw finger events drive it.
void SimulateMouse(const InputEvent& e) {
    InputState& s = S();
    const int f = e.pointerId;
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (Contains(s.fingersDown, f)) break;
            // Only a finger that lands while no other is down becomes primary. With 4 down, 7
            // down, then 4 up, button 0 is released and 7 does not take over; the next primary has
            // to wait until 7 is up too.
            if (s.fingersDown.empty()) s.primaryFinger = f;
            s.fingersDown.push_back(f);
            break;
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            Erase(s.fingersDown, f);
            if (f == s.primaryFinger) {
                s.primaryFinger = -1;
                // The lift position has to be stored here, since the test below the switch no
                // longer matches this finger once primaryFinger is -1.
                if (s.simulateMouse) s.mouse = e.position;
            }
            break;
        default: break;
    }
    if (f == s.primaryFinger && s.simulateMouse) s.mouse = e.position;
    RefreshButton(0);
}

// The polled view of one finger. Returns false when the event has to wait for the next frame.
bool ApplyTouchState(const InputEvent& e) {
    InputState& s = S();
    const int f = e.pointerId;
    // Once one event of a finger waits, its later ones must wait too, or they would overtake it.
    // Down, up, down, up in a single frame thus spreads over four: Began, Ended, Began, Ended.
    if (Contains(s.lockedFingers, f)) return false;
    std::size_t i = 0;
    while (i < s.touches.size() && s.touches[i].fingerId != f) ++i;
    const bool exists = i < s.touches.size();
    Touch* t = exists ? &s.touches[i] : nullptr;
    const bool ended = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (ended) return false;  // lifted and put down again in one frame
            if (t) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                break;
            }
            s.touches.push_back({f, e.position, {0, 0}, TouchPhase::Began});
            s.slots.push_back({true});
            break;
        case InputEvent::Type::PointerMove:
            if (!t || ended) break;
            // Deltas add up over the frame: moves from x 10 to 14 and on to 20 leave a delta of
            // 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that moves in the frame it landed stays Began, so polling code still sees
            // the start.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            break;
        case InputEvent::Type::PointerUp:
        case InputEvent::Type::PointerCancel:
            if (!t || ended) break;
            if (s.slots[i].beganThisFrame) return false;  // show Began now, the end next frame
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.type == InputEvent::Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        default: break;
    }
    return true;
}

void ApplyTouch(const InputEvent& e) {
    InputState& s = S();
    if (!ApplyTouchState(e)) {
        if (!Contains(s.lockedFingers, e.pointerId)) s.lockedFingers.push_back(e.pointerId);
        s.carry.push_back(e);
    }
}

void ApplyKey(const InputEvent& e) {
    InputState& s = S();
    const int k = KeyIndex(e.key);
    if (k < 0) return;
    const bool down = e.type == InputEvent::Type::KeyDown;
    if (s.keyHeld[k] == down) return;  // key repeat, or a release we never saw pressed
    s.keyHeld[k] = down;
    if (down) {
        s.keyDown[k] = true;
        s.anyDown = true;
    } else {
        s.keyUp[k] = true;
    }
}

void Apply(const InputEvent& e);

// Everything held is let go, as the events of it would have said.
void ReleaseAll() {
    InputState& s = S();
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (s.keyHeld[static_cast<std::size_t>(k)]) Apply(InputEvent::KeyUpEvent(static_cast<KeyCode>(k)));
    // Reads mouseHeld rather than buttonHeld, as a finger's hold on button 0 ends with its own
    // cancel below. The pointer id is rebuilt from the button: 2 gives -3.
    for (int b = 0; b < kButtons; ++b)
        if (s.mouseHeld[static_cast<std::size_t>(b)]) Apply({InputEvent::Type::PointerCancel, -1 - b, s.mouse});
    // Fingers down in the raw view, plus any whose lift is still waiting for the next frame.
    std::vector<int>& fingers = s.fingersDown;
    // Ends because each cancel reaches SimulateMouse, which erases the finger from this same
    // vector; hence the id is copied out before the call.
    while (!fingers.empty()) {
        const int f = fingers.front();
        Vector2 p = s.mouse;
        for (const Touch& t : s.touches)
            if (t.fingerId == f) p = t.position;
        Apply(InputEvent::TouchCancel(f, p));
    }
}

void Apply(const InputEvent& e) {
    InputState& s = S();
    // Recorded before it is handled, so a FocusLost stands ahead of the releases it causes. The
    // event must not be a reference into this vector, which may reallocate here.
    s.frame.push_back(e);
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
        case T::PointerUp:
        case T::PointerMove:
        case T::PointerCancel:
            if (e.isMouse()) {
                ApplyMouse(e);
            } else {
                SimulateMouse(e);
                ApplyTouch(e);
            }
            break;
        case T::KeyDown:
        case T::KeyUp: ApplyKey(e); break;
        case T::FocusLost:
            if (s.focus) {
                s.focus = false;
                s.focusChanged = true;
            }
            // Runs even if focus was already lost, because presses that arrive without focus are
            // applied like any others.
            ReleaseAll();
            break;
        case T::FocusGained:
            if (!s.focus) {
                s.focus = true;
                s.focusChanged = true;
            }
            break;
        case T::Quit: s.quit = true; break;
    }
}

}  // namespace

void Input::QueueEvent(const InputEvent& event) { S().queue.push_back(event); }

void Input::SetSource(std::shared_ptr<InputSource> source) { S().source = std::move(source); }

InputSource* Input::source() { return S().source.get(); }

void Input::BeginFrame() {
    InputState& s = S();
    // Comes before the queue is taken below, so what the source queues now is applied in this same
    // frame.
    if (s.source) s.source->Pump();

    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.reset();
    s.keyUp.reset();
    s.anyDown = false;
    s.focusChanged = false;
    s.frame.clear();
    s.lockedFingers.clear();

    // Touches that ended last frame are gone; the rest stand still until an event says otherwise.
    std::size_t k = 0;
    // Compacts both vectors in place with the same index k, which keeps each slot beside its
    // touch. Clearing the slot's flag is what lets a held-back lift through in the replay that
    // follows.
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        Touch t = s.touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        s.touches[k] = t;
        s.slots[k] = {false};
        ++k;
    }
    s.touches.resize(k);
    s.slots.resize(k);

    // Held-back touch transitions first (they are already in an earlier frame's events).
    s.carryNow.clear();
    s.carryNow.swap(s.carry);
    // Goes to ApplyTouch and not Apply, which would list the event a second time and drive the
    // mouse again. Running before the new events keeps each finger's order: one that has to wait
    // again locks its finger first.
    for (const InputEvent& e : s.carryNow) ApplyTouch(e);

    s.incoming.clear();
    s.incoming.swap(s.queue);
    for (const InputEvent& e : s.incoming) Apply(e);
}

// Drops held state without raising Up edges or recording events, unlike ReleaseAll.
void Input::Reset() {
    InputState& s = S();
    s.queue.clear();
    s.incoming.clear();
    s.frame.clear();
    s.carry.clear();
    s.carryNow.clear();
    s.lockedFingers.clear();
    s.mouseHeld.fill(false);
    s.buttonHeld.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyHeld.reset();
    s.keyDown.reset();
    s.keyUp.reset();
    s.anyDown = false;
    s.mouse = {0, 0};
    s.touches.clear();
    s.slots.clear();
    s.fingersDown.clear();
    s.primaryFinger = -1;
    s.simulateMouse = true;
    s.focus = true;
    s.focusChanged = false;
    s.quit = false;
    s.width = 1280;
    s.height = 720;
    s.source.reset();
}

void Input::SetScreenSize(int width, int height) {
    // Either side being zero or negative rejects the whole call, so the old width and height stay
    // together.
    if (width <= 0 || height <= 0) {
        Log::Error("Input::SetScreenSize: a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is not possible; keeping " + std::to_string(S().width) + " x " +
                   std::to_string(S().height));
        return;
    }
    S().width = width;
    S().height = height;
}

int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }

Vector2 Input::FromTopLeft(Vector2 pixels) { return {pixels.x, static_cast<float>(S().height) - pixels.y}; }

// Scales and flips y in one step: at 1280 x 720, (0.25, 0.25) becomes (320, 540).
Vector2 Input::FromNormalizedTopLeft(Vector2 n) {
    const float w = static_cast<float>(S().width);
    const float h = static_cast<float>(S().height);
    return {n.x * w, (1.0f - n.y) * h};
}

void Input::SetSimulateMouseWithTouches(bool on) {
    S().simulateMouse = on;
    // Applies the switch at once: turning it off while only a finger holds button 0 raises Up,
    // which stays readable until the next BeginFrame. primaryFinger is tracked even while this is
    // off, so turning it on under a finger raises Down.
    RefreshButton(0);
}

bool Input::simulateMouseWithTouches() { return S().simulateMouse; }

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().buttonDown[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().buttonHeld[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().buttonUp[b]; }

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const InputState& s = S();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): there are " + std::to_string(s.touches.size()) +
                   " touches this frame");
        return {-1, {0, 0}, {0, 0}, TouchPhase::Canceled};
    }
    return s.touches[static_cast<std::size_t>(index)];
}

// Refers to the live list, which the next BeginFrame rewrites; copy a touch to keep it longer.
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKeyDown(KeyCode key) {
    const int k = KeyIndex(key);
    return k >= 0 && S().keyDown[static_cast<std::size_t>(k)];
}

bool Input::GetKey(KeyCode key) {
    const int k = KeyIndex(key);
    return k >= 0 && S().keyHeld[static_cast<std::size_t>(k)];
}

bool Input::GetKeyUp(KeyCode key) {
    const int k = KeyIndex(key);
    return k >= 0 && S().keyUp[static_cast<std::size_t>(k)];
}

bool Input::anyKeyDown() { return S().anyDown; }

bool Input::anyKey() {
    const InputState& s = S();
    // Names each button by hand, so it has to follow a change of kButtons.
    return s.keyHeld.any() || s.buttonHeld[0] || s.buttonHeld[1] || s.buttonHeld[2];
}

const std::vector<InputEvent>& Input::frameEvents() { return S().frame; }

bool Input::hasFocus() { return S().focus; }
bool Input::focusChanged() { return S().focusChanged; }
bool Input::quitRequested() { return S().quit; }

}  // namespace engine
