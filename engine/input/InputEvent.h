#pragma once
// One platform input event, as a backend (or a script) hands it to Input::QueueEvent.
//
// Pointer ids: a finger's id is its finger id (0 and up); mouse buttons use negative ids,
// -1 for the left (primary) button, -2 right, -3 middle, so that the UI can treat both alike.

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        PointerCancel,  // a finger taken away by the system (call, gesture), not lifted
        KeyDown,
        KeyUp,
        FocusGained,
        FocusLost,
        Quit,
    };

    Type type = Type::PointerMove;
    int pointerId = kMouseLeft;
    // Screen pixels, origin bottom-left (pointer events).
    Vector2 position{0, 0};
    KeyCode key = KeyCode::None;

    static constexpr int kMouseLeft = -1;
    static constexpr int kMouseRight = -2;
    static constexpr int kMouseMiddle = -3;

    bool isPointer() const {
        return type == Type::PointerDown || type == Type::PointerUp || type == Type::PointerMove ||
               type == Type::PointerCancel;
    }
    bool isMouse() const { return isPointer() && pointerId < 0; }
    bool isTouch() const { return isPointer() && pointerId >= 0; }
    // The mouse button (0 left, 1 right, 2 middle) of a mouse event, else -1.
    int mouseButton() const { return isMouse() ? -1 - pointerId : -1; }

    static InputEvent MouseDown(Vector2 p, int button = 0) { return {Type::PointerDown, -1 - button, p}; }
    static InputEvent MouseUp(Vector2 p, int button = 0) { return {Type::PointerUp, -1 - button, p}; }
    static InputEvent MouseMove(Vector2 p) { return {Type::PointerMove, kMouseLeft, p}; }
    static InputEvent TouchDown(int finger, Vector2 p) { return {Type::PointerDown, finger, p}; }
    static InputEvent TouchMove(int finger, Vector2 p) { return {Type::PointerMove, finger, p}; }
    static InputEvent TouchUp(int finger, Vector2 p) { return {Type::PointerUp, finger, p}; }
    static InputEvent TouchCancel(int finger, Vector2 p) { return {Type::PointerCancel, finger, p}; }
    static InputEvent KeyDownEvent(KeyCode k) { return {Type::KeyDown, kMouseLeft, {0, 0}, k}; }
    static InputEvent KeyUpEvent(KeyCode k) { return {Type::KeyUp, kMouseLeft, {0, 0}, k}; }
    static InputEvent Focus(bool gained) { return {gained ? Type::FocusGained : Type::FocusLost}; }
    static InputEvent QuitEvent() { return {Type::Quit}; }
};

}  // namespace engine
