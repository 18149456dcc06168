/*
 * Translates between key codes and their text names. Letters, digits and function keys are
 * computed from their consecutive codes, and the remaining keys come from a small table searched
 * in order, where a key may have several names. The views handed out point to static storage, so
 * callers may keep them.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct Named {
    std::string_view name;
    KeyCode key;
};

// Names beyond the letters, digits and function keys, which are worked out.
constexpr std::array<Named, 24> kNames{{
    {"escape", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},
    {"delete", KeyCode::Delete},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"insert", KeyCode::Insert},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"pageup", KeyCode::PageUp},
    {"pagedown", KeyCode::PageDown},
    {"leftshift", KeyCode::LeftShift},
    {"rightshift", KeyCode::RightShift},
    {"leftcontrol", KeyCode::LeftControl},
    {"rightcontrol", KeyCode::RightControl},
    {"leftalt", KeyCode::LeftAlt},
    {"rightalt", KeyCode::RightAlt},
}};

// Function-key names are built on demand; keep them in static storage so the views stay valid.
const std::array<std::string, 12>& FunctionNames() {
    // Built once, on the first call, and never changed afterwards.
    static const std::array<std::string, 12> names = [] {
        std::array<std::string, 12> n;
        for (int i = 0; i < 12; ++i) n[static_cast<std::size_t>(i)] = "f" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return kLetters.substr(static_cast<std::size_t>(k - static_cast<int>(KeyCode::A)), 1);
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return kDigits.substr(static_cast<std::size_t>(k - static_cast<int>(KeyCode::Alpha0)), 1);
    // The offset from F1 is the index: F11 is 292, and 292 - 282 = 10 selects "f11".
    if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12))
        return FunctionNames()[static_cast<std::size_t>(k - static_cast<int>(KeyCode::F1))];
    for (const Named& n : kNames)
        if (n.key == key) return n.name;  // the first name of a key is its own
    // Reached for None and for any other code without a name.
    return "";
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char matters: tolower is undefined for negative values, which plain
    // char can give for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) {
        const char c = lower[0];
        // Relies on the letters being consecutive: "c" gives 97 + 2 = 99. Another single character
        // falls through to the searches below.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    for (int i = 0; i < 12; ++i)
        if (lower == FunctionNames()[static_cast<std::size_t>(i)])
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
    // Aliases match here as well, so a name need not survive a round trip: "enter" gives Return,
    // whose name is "return".
    for (const Named& n : kNames)
        if (lower == n.name) return n.key;
    return std::nullopt;
}

}  // namespace engine
