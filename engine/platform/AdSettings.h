#pragma once
// How the two local ad networks behave: the testers' knobs for every answer an ad network can
// give. Read from ads.txt in the player's data folder, then from --ads, before anything opens.
//
// ads.txt, one setting a line, "#" starts a comment:
//
//   fill = 0.8          chance that a load gives an ad
//   fail = 0.1          chance that a load fails with a message ("Network error")
//   silent = 0.05       chance that a load is never answered
//                       (what fill, fail and silent leave over: "No fill")
//   close = 0.1         chance that the viewer closes a full-screen ad before its end
//   showfail = 0        chance that a loaded ad fails to show
//   delay = 1-3         seconds from a request to its answer (one number, or MIN-MAX)
//   length = 5          seconds a rewarded test ad runs before it pays
//   banner = 0          chance that a banner request gives a banner (off by default: a
//                       banner covers the bottom of the screen)
//
// A name alone sets both networks; "first." or "second." before it sets one ("second.fill = 0"
// leaves only the first network's ads). --ads takes the same settings separated by commas:
// --ads fill=0.8,fail=0.1,silent=0.05,close=0.1.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct AdBehaviour {
    double fill = 1.0;
    double fail = 0.0;
    double silent = 0.0;
    double close = 0.0;
    double showFail = 0.0;
    double delayMin = 1.0;
    double delayMax = 3.0;
    double length = 5.0;
    double banner = 0.0;

    bool operator==(const AdBehaviour&) const = default;
};

class AdSettings {
public:
    static constexpr const char* kFileName = "ads.txt";

    AdBehaviour first;
    AdBehaviour second;

    // Applies the settings of a file. A file that does not exist changes nothing; one that
    // cannot be read, or a line that is not a setting, is an error naming the file and line.
    bool ApplyFile(const std::filesystem::path& file, std::string& error);
    // Applies "name=value" settings separated by commas (the --ads option).
    bool ApplyOption(std::string_view list, std::string& error);
    // Whether every setting of such a list is one, each on its own (what they add up to is
    // known only with the file's).
    static bool CheckOption(std::string_view list, std::string& error);
    // One setting; `why` says what is wrong with it.
    bool Apply(std::string_view name, std::string_view value, std::string& why);
    // What no single setting can tell: fill, fail and silent of a network add up to at most 1,
    // and a delay's least is not above its most.
    bool Check(std::string& why) const;

    // One line for --verbose.
    std::string Describe() const;

    bool operator==(const AdSettings&) const = default;

    // The settings the networks use now (defaults until set).
    static const AdSettings& Current();
    static void SetCurrent(const AdSettings& settings);
    // Back to the defaults (tests).
    static void Reset();

    // The settings of a player: `folder`/ads.txt (when `folder` is not empty), then `option`
    // (when not empty). False with `error` naming the file and line, or the option.
    static bool ForPlayer(const std::filesystem::path& folder, std::string_view option, AdSettings& out,
                          std::string& error);
};

}  // namespace engine
