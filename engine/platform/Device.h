#pragma once
// The device: its language and its clock.
//
// The language is a number in the platform's system-language numbering (6 Chinese,
// 10 English, 20 Indonesian, 22 Japanese, 23 Korean, 36 Thai, 39 Vietnamese,
// 40 Chinese simplified, 41 Chinese traditional, 42 unknown ...). It comes from --lang, or
// else from LC_ALL, LC_MESSAGES or LANG.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace SystemLanguage {
inline constexpr int Chinese = 6;
inline constexpr int English = 10;
inline constexpr int Indonesian = 20;
inline constexpr int Japanese = 22;
inline constexpr int Korean = 23;
inline constexpr int Thai = 36;
inline constexpr int Vietnamese = 39;
inline constexpr int ChineseSimplified = 40;
inline constexpr int ChineseTraditional = 41;
inline constexpr int Unknown = 42;
inline constexpr int Hindi = 43;  // the last number the platform gives
}  // namespace SystemLanguage

class Device {
public:
    // The device's language number.
    static int systemLanguage();
    // Fixes the language (from --lang or a test); nullopt goes back to the environment.
    static void SetLanguageOverride(std::optional<int> language);
    // The language number of a locale or language name: "ko_KR.UTF-8", "ja", "zh_CN",
    // "zh_TW", "th", "vi", "id", "en_GB", "korean" ...; Unknown when none matches.
    static int LanguageFromLocale(std::string_view locale);

    // The current time (UTC time point) and the local time zone's offset from UTC at that time:
    // WallClock's, the program's one wall clock.
    static std::chrono::system_clock::time_point Now();
    static std::chrono::seconds UtcOffset();
    // Replaces the clock (tests, --clock); an empty function restores the system clock.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> clock);
};

}  // namespace engine
