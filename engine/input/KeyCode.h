#pragma once
// Key codes. Letters and digits keep their ASCII values so that backends can map most keys
// with arithmetic; the phone's back key arrives as Escape.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert = 277,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
};

// One past the largest key code; the size of the per-key tables.
inline constexpr int kKeyCodeCount = 320;

// The name used by scripts and logs ("escape", "space", "a", "0", "f11"), or "" for None.
std::string_view KeyCodeName(KeyCode key);
// The key of a name, case-insensitive ("Escape", "back" and "esc" all give Escape); empty when
// the name is unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
