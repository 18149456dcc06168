/*
 * Turns the argument list into an Options value, or into an error message that ends the parse. One
 * static table holds each option's name, value kind, help text and handler. ParseCommandLine looks
 * every argument up in it and lets the handler check the value and write the option, while Usage
 * and OptionNames print from the same rows, so a new row reaches all three. Handlers judge one
 * option alone and stop the parse at the first refusal. Conflicts between options wait for
 * CheckTogether, which runs once after the last argument, so the order of the options does not
 * matter to it.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/platform/AdSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/WallClock.h"

namespace loglark_app {

namespace {

// Reads the whole text as one decimal number of T's type: "12" passes, while "12x", " 12", "+12"
// and "" fail, as does a value too large for T. With "12x", `out` has already become 12 when false
// comes back, so a caller must not use it after a failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops quietly at the first character that is no digit, so only `ptr == end` tells
    // "12x" from "12".
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, and "1280x720x2" fails because "720x2"
// is not a number. Both sides are limited, to 320 to 16384 wide and 200 to 16384 high. A refused
// size may already have changed `w` and `h`.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 320 && h >= 200 &&
           w <= 16384 && h <= 16384;
}

// "signin=hang": settings of the local game service, separated by commas.
bool ParseGameService(const std::string& text, std::string& signIn) {
    std::size_t at = 0;
    // `<=` lets the loop see an empty last item, so "" and "signin=ok," are refused instead of
    // passing unnoticed. After the last real item `comma` is text.size(), which puts `at` one past
    // it and ends the loop.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const auto eq = item.find('=');
        if (eq == std::string::npos || item.substr(0, eq) != "signin") return false;
        const std::string mode = item.substr(eq + 1);
        if (!engine::LocalGameService::ParseSignInMode(mode)) return false;
        // A repeated setting overwrites the one before: "signin=ok,signin=hang" leaves "hang".
        signIn = mode;
        at = comma + 1;
    }
    return true;
}

}  // namespace

// Tries the text as a time with a zone first, and only then as local time. `utc` and `utcOffset`
// are written on success alone; an empty `utcOffset` tells the caller that no zone was written.
bool ParseClock(const std::string& text, std::chrono::system_clock::time_point& utc,
                std::optional<std::chrono::seconds>& utcOffset, std::string& error) {
    using engine::WallClock;
    // Keeps the message of the first attempt, which is about the text as typed; the second attempt
    // parses it with a "Z" the user never wrote.
    std::string why;
    if (const auto m = WallClock::Parse(text, &why)) {
        utc = m->utc;
        utcOffset = m->utcOffset;
        return true;
    }
    // Without a zone it is a time on this machine's dial: read it as UTC, then take the zone's
    // offset at that instant off (twice, for a zone whose offset changes in between).
    const auto dial = WallClock::Parse(text + "Z");
    if (!dial) {
        error = why;
        return false;
    }
    // Take a zone that goes from +1 to +2 at 01:00 UTC, and local 01:30 that day. The offset at
    // 01:30 UTC is +2, giving 23:30 UTC the day before; the offset there is +1, so the second pass
    // gives the right 00:30 UTC.
    auto at = dial->utc - WallClock::UtcOffsetAt(dial->utc);
    at = dial->utc - WallClock::UtcOffsetAt(at);
    // Turning the result back into local time must give the dial again. In the same zone 02:30 is
    // skipped: the passes give 00:30 and then 01:30 UTC, which shows as 03:30, so it is refused. A
    // time shown twice in autumn does pass, as one of its two instants.
    if (at + WallClock::UtcOffsetAt(at) != dial->utc) {
        error = "\"" + text + "\" does not exist in this machine's time zone (the clocks skip it)";
        return false;
    }
    utc = at;
    utcOffset = std::nullopt;
    return true;
}

namespace {

// What an option's handler works on: the options so far, what only the checks after the last
// option need to know, and the error to set when the option's value is refused.
struct ParseState {
    // Both references point into the ParseResult that ParseCommandLine returns, so what a handler
    // writes is the result itself.
    Options& o;
    std::string& error;
    // Needed because Options cannot show it: "--size 1280x720" leaves the same numbers as no
    // --size at all, yet CheckTogether must refuse it beside --replay.
    bool sizeGiven = false;
    bool safeAreaGiven = false;
};

// Returns true in every case, so that a handler which cannot fail is a single return statement.
bool Set(bool& flag) {
    flag = true;
    return true;
}

// Takes any text without a check; a file or folder that cannot be used shows up only when the
// program comes to use it. Given twice, an option keeps its last value.
bool Keep(std::string& out, const std::string& v) {
    out = v;
    return true;
}

// --simulate N, --jobs N.
bool Count(ParseState& s, const std::string& given, const std::string& v, int& n) {
    // 0 is refused because Options uses it for "not given", which CheckTogether relies on. The
    // upper limit is 10000000.
    if (ParseNumber(v, n) && n >= 1 && n <= 10000000) return true;
    s.error = given + " wants a whole number of 1 or more, not \"" + v + "\"";
    return false;
}

// Decides where ParseCommandLine looks for the value. The forms do not mix: "--frames=10" is an
// unknown option, and in "--autoplay 3" the "3" is read as an option of its own and refused.
enum class Takes {
    Nothing,        // --headless
    Value,          // --frames N: the next argument
    AttachedValue,  // --autoplay[=N]: optional, after an "=" in the same argument
};

// One option: its name (and a short alias the usage text leaves out), the value it takes, its
// line or lines of the usage text, and what it does. `apply` gets the option as written and
// its value; it returns false with the error set.
struct OptionSpec {
    const char* name;
    const char* alias;
    Takes takes;
    const char* placeholder;
    const char* help;  // '\n' starts a continuation line
    // A plain function pointer, so the handlers in the table must be lambdas without captures; all
    // they work on comes in through `s`.
    bool (*apply)(ParseState& s, const std::string& given, const std::string& v);
};

// The table that gives both the parser and the usage text, in the usage text's order.
const OptionSpec kOptions[] = {
    {"--headless", nullptr, Takes::Nothing, "", "run without a window (virtual clock, silent audio)",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.headless); }},
    {"--frames", nullptr, Takes::Value, "N", "stop after N frames",
     [](ParseState& s, const std::string&, const std::string& v) {
         // Negative counts are refused since -1 in Options means no limit; 0 is accepted and
         // counts as a given limit.
         if (ParseNumber(v, s.o.frames) && s.o.frames >= 0) return true;
         s.error = "--frames wants a whole number of frames, not \"" + v + "\"";
         return false;
     }},
    {"--seed", nullptr, Takes::Value, "S", "seed of the random generator (same seed, same taps: same run)",
     [](ParseState& s, const std::string&, const std::string& v) {
         // Read into a plain number first, because Options holds an optional: seed 0 is a seed
         // like others, distinct from none given. Being unsigned, it refuses "-1".
         std::uint64_t seed = 0;
         if (!ParseNumber(v, seed)) {
             s.error = "--seed wants a whole number, not \"" + v + "\"";
             return false;
         }
         s.o.seed = seed;
         return true;
     }},
    {"--scene", nullptr, Takes::Value, "NAME", "start in scene NAME",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.scene, v); }},
    {"--input", nullptr, Takes::Value, "FILE", "play the scripted input events of FILE",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.inputScript, v); }},
    {"--screenshot", nullptr, Takes::Value, "FILE", "write the last frame to FILE (PNG)",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.screenshot, v); }},
    {"--size", nullptr, Takes::Value, "WxH", "window size (default 1280x720)",
     [](ParseState& s, const std::string&, const std::string& v) {
         if (!ParseSize(v, s.o.width, s.o.height)) {
             s.error = "--size wants WIDTHxHEIGHT (at least 320x200), not \"" + v + "\"";
             return false;
         }
         return Set(s.sizeGiven);
     }},
    {"--fullscreen", nullptr, Takes::Nothing, "", "start in fullscreen",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.fullscreen); }},
    {"--safe-area", nullptr, Takes::Value, "L,T,R,B",
     "keep the HUD and buttons clear of a phone's notch: insets in pixels",
     [](ParseState& s, const std::string&, const std::string& v) {
         std::string why;
         // Only the form is checked here. Whether the insets leave enough of the window waits for
         // CheckTogether, as a --size may still follow.
         if (!engine::SafeArea::Parse(v, s.o.safeArea, why)) {
             s.error = "--safe-area: " + why;
             return false;
         }
         return Set(s.safeAreaGiven);
     }},
    {"--lang", nullptr, Takes::Value, "L", "language: a system-language number (0 to 43) or a locale such as ko_KR",
     [](ParseState& s, const std::string&, const std::string& v) {
         int n = 0;
         // A number is tried first, so "-1" is refused as a number out of range. Text that is no
         // number, or one too large for an int, goes on to the locale lookup below.
         if (ParseNumber(v, n)) {
             // The platform numbers its languages 0 to 43; 42 is its "unknown".
             if (n < 0 || n > engine::SystemLanguage::Hindi || n == engine::SystemLanguage::Unknown) {
                 s.error = "--lang: " + v +
                           " names no language (system-language numbers run from 0 to 43, "
                           "with 42 for \"unknown\"; or give a locale such as ko_KR)";
                 return false;
             }
             s.o.language = n;
             return true;
         }
         const int lang = engine::Device::LanguageFromLocale(v);
         if (lang == engine::SystemLanguage::Unknown) {
             s.error = "--lang: unknown language \"" + v + "\"";
             return false;
         }
         s.o.language = lang;
         return true;
     }},
    {"--data", nullptr, Takes::Value, "DIR", "folder of the game's text resources",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.dataDir, v); }},
    {"--data-dir", nullptr, Takes::Value, "DIR", "folder of the player's saved data",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.playerDataDir, v); }},
    {"--check-data", nullptr, Takes::Nothing, "", "load and check every data table, print a report and exit",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.checkData); }},
    {"--strict", nullptr, Takes::Nothing, "", "with --check-data: warnings fail the check too (exit status 1)",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.strict); }},
    {"--export-sounds", nullptr, Takes::Value, "DIR",
     "write every sound and tune as a 16-bit WAV file into DIR and exit",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.exportSounds, v); }},
    {"--export-icons", nullptr, Takes::Value, "DIR",
     "write the home-screen icons (PNG, with icons.json) into DIR and exit",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.exportIcons, v); }},
    {"--autoplay", nullptr, Takes::AttachedValue, "N", "the bot plays (N runs, then the program ends)",
     [](ParseState& s, const std::string& given, const std::string& v) {
         // `given` tells the bare option from one with "=": both "--autoplay" and "--autoplay="
         // arrive with an empty `v`, but only the second is refused. The bare form leaves
         // autoplayRuns alone, and its default 0 means no limit.
         if (given != "--autoplay" && (!ParseNumber(v, s.o.autoplayRuns) || s.o.autoplayRuns < 1)) {
             s.error = "--autoplay=N wants a number of runs of 1 or more, not \"" + v + "\"";
             return false;
         }
         return Set(s.o.autoplay);
     }},
    {"--autoplay-accept", nullptr, Takes::Nothing, "",
     "with --autoplay: the bot takes every offer (continues, free coins, map skip)",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.autoplayAccept); }},
    {"--clock", nullptr, Takes::Value, "TIME",
     "the game starts at local TIME (2027-01-01T10:00:00; with a zone,\n"
     "2027-01-01T10:00:00+09:00, it runs in that zone) and runs on from there",
     [](ParseState& s, const std::string&, const std::string& v) {
         std::chrono::system_clock::time_point at;
         std::string why;
         // The offset goes straight into the options, while the instant passes through `at`
         // because Options holds it as an optional.
         if (!ParseClock(v, at, s.o.clockUtcOffset, why)) {
             s.error = "--clock: " + why;
             return false;
         }
         s.o.clock = at;
         return true;
     }},
    {"--record", nullptr, Takes::Value, "FILE",
     "write a replay of the session to FILE (1/60 s a frame, as a new player)",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.record, v); }},
    {"--replay", nullptr, Takes::Value, "FILE", "play the replay of FILE: the same taps on the same run",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.replay, v); }},
    {"--trace", nullptr, Takes::Value, "FILE", "write a line to FILE for each happening of the game",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.trace, v); }},
    {"--report", nullptr, Takes::Nothing, "", "print a JSON summary of the runs when the program ends",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.report); }},
    {"--start-map", nullptr, Takes::Value, "N", "runs start on map N (1 to 10) with its start score",
     [](ParseState& s, const std::string&, const std::string& v) {
         // 0 is refused: in Options it means that the game chooses the map.
         if (ParseNumber(v, s.o.startMap) && s.o.startMap >= 1 && s.o.startMap <= 10) return true;
         s.error = "--start-map wants a map from 1 to 10, not \"" + v + "\"";
         return false;
     }},
    {"--simulate", nullptr, Takes::Value, "N", "difficulty report: N bot runs from each start map (or --start-map's)",
     [](ParseState& s, const std::string& given, const std::string& v) { return Count(s, given, v, s.o.simulate); }},
    {"--plot", nullptr, Takes::Value, "FILE", "with --simulate: draw the score distributions into FILE (PNG)",
     [](ParseState& s, const std::string&, const std::string& v) { return Keep(s.o.plot, v); }},
    {"--jobs", nullptr, Takes::Value, "N", "with --simulate: worker processes at a time (default: one per core)",
     [](ParseState& s, const std::string& given, const std::string& v) { return Count(s, given, v, s.o.jobs); }},
    {"--anti-aliasing", nullptr, Takes::Value, "N",
     "draw with N samples a pixel (0, 2 or 4) instead of the player's setting",
     [](ParseState& s, const std::string&, const std::string& v) {
         // Compared as text, so "02" is refused, and the accepted values are one character long,
         // which the digit arithmetic below needs: '4' - '0' is 4.
         if (v != "0" && v != "2" && v != "4") {
             s.error = "--anti-aliasing wants 0, 2 or 4 samples a pixel, not \"" + v + "\"";
             return false;
         }
         s.o.antiAliasing = v[0] - '0';
         return true;
     }},
    {"--game-service", nullptr, Takes::Value, "S", "how the local game service answers: signin=ok|fail|hang",
     [](ParseState& s, const std::string&, const std::string& v) {
         if (ParseGameService(v, s.o.gameServiceSignIn)) return true;
         s.error = "--game-service wants signin=ok, signin=fail or signin=hang, not \"" + v + "\"";
         return false;
     }},
    {"--list-notifications", nullptr, Takes::Nothing, "",
     "print the scheduled notifications (time, id, title, text) and exit",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.listNotifications); }},
    {"--ads", nullptr, Takes::Value, "SETTINGS",
     "how the local ad networks answer, e.g. fill=0.8,fail=0.1,silent=0.05,close=0.1",
     [](ParseState& s, const std::string&, const std::string& v) {
         // The text is kept as typed, since the settings are built from it later, together with
         // the player's folder. CheckOption only judges it here and gets the error to fill.
         s.o.ads = v;
         return engine::AdSettings::CheckOption(s.o.ads, s.error);
     }},
    {"--verbose", "-v", Takes::Nothing, "", "log what the engine does",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.verbose); }},
    {"--version", nullptr, Takes::Nothing, "", "show the program's version",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.version); }},
    {"--help", "-h", Takes::Nothing, "", "show this text",
     [](ParseState& s, const std::string&, const std::string&) { return Set(s.o.help); }},
};

// The option as the usage text shows it: "--frames N", "--autoplay[=N]", "--headless".
std::string Shown(const OptionSpec& spec) {
    // The alias is left out, so the usage text shows "--verbose" but not "-v".
    switch (spec.takes) {
        case Takes::Nothing: return spec.name;
        case Takes::Value: return std::string(spec.name) + " " + spec.placeholder;
        case Takes::AttachedValue: return std::string(spec.name) + "[=" + spec.placeholder + "]";
    }
    // Reached only by a value outside the three named ones; it keeps every path returning a
    // string.
    return spec.name;
}

const OptionSpec* Find(const std::string& arg) {
    // Names must match exactly, with no shortened forms. The pointer leads into the static table,
    // so it stays valid and is not to be freed; null means no such option.
    for (const OptionSpec& spec : kOptions)
        if (arg == spec.name || (spec.alias && arg == spec.alias)) return &spec;
    return nullptr;
}

// The checks that need the whole command line, last one found wins as the message.
void CheckTogether(ParseState& s) {
    // The error is empty on entry, since a refused option ends the parse before this. Later checks
    // overwrite earlier ones: "--strict --simulate 5 --report" reports the --simulate conflict,
    // not the missing --check-data.
    const Options& o = s.o;
    std::string& error = s.error;
    if (o.strict && !o.checkData) error = "--strict goes with --check-data";
    // Tests whether a level was given, not its value: "--anti-aliasing 0" clashes with --headless
    // too.
    if (o.headless && o.antiAliasing) error = "--anti-aliasing says how frames are drawn: leave out --headless";
    if (o.autoplayAccept && !o.autoplay) error = "--autoplay-accept goes with --autoplay";
    if (o.autoplay && !o.inputScript.empty()) error = "--autoplay and --input both give the taps: choose one";
    // Relies on 0 jobs meaning "not given". When both options are there without --simulate, the
    // message names --plot.
    if ((!o.plot.empty() || o.jobs != 0) && o.simulate == 0)
        error = std::string(o.plot.empty() ? "--jobs" : "--plot") + " goes with --simulate";
    if (o.simulate != 0 && (o.autoplay || !o.inputScript.empty() || !o.record.empty() || !o.replay.empty() ||
                            !o.trace.empty() || o.report))
        error =
            "--simulate plays the bot in worker processes of its own: leave out --autoplay, --input, "
            "--record, "
            "--replay, --trace and --report";
    // Insets that leave less than half the window would leave the HUD no room.
    if (s.safeAreaGiven) {
        // Either may come out negative when the insets exceed the window; the message then shows
        // 0.
        const int w = o.width - o.safeArea.left - o.safeArea.right, h = o.height - o.safeArea.top - o.safeArea.bottom;
        // Half is rounded up: a width of 1280 needs 640 left, so insets of 640 pass and 641 fail,
        // and a width of 321 needs 161.
        if (w < (o.width + 1) / 2 || h < (o.height + 1) / 2)
            error = "--safe-area " + std::to_string(o.safeArea.left) + "," + std::to_string(o.safeArea.top) + "," +
                    std::to_string(o.safeArea.right) + "," + std::to_string(o.safeArea.bottom) + " leaves " +
                    std::to_string(std::max(w, 0)) + "x" + std::to_string(std::max(h, 0)) + " of the " +
                    std::to_string(o.width) + "x" + std::to_string(o.height) +
                    " window: the insets may take at most half its width and half its height";
    }
    // A replay taps where the recorded screen had its buttons, and a recording keeps no notch.
    if (s.safeAreaGiven && !o.record.empty())
        error = "--record keeps the screen size but not a notch: leave out --safe-area";
    // One chain, so only the first clash in this order is told; the ads and game service checks
    // after it can still replace that message.
    if (!o.replay.empty()) {
        // A replay is its own seed, options and taps.
        if (o.autoplay)
            error = "--replay plays the recorded taps: leave out --autoplay";
        else if (!o.inputScript.empty())
            error = "--replay plays the recorded taps: leave out --input";
        else if (o.seed)
            error = "--replay brings the recorded seed: leave out --seed";
        else if (o.startMap != 0)
            error = "--replay brings the recorded start map: leave out --start-map";
        else if (s.sizeGiven)
            error = "--replay brings the recorded screen size: leave out --size";
        else if (s.safeAreaGiven)
            error = "--replay taps where the recorded screen had its buttons: leave out --safe-area";
        else if (o.language)
            error = "--replay brings the recorded language: leave out --lang";
        else if (!o.scene.empty())
            error = "--replay brings the recorded scene: leave out --scene";
    }
    // The ads' answers change a run: a recording and its replay both play with the standard ones.
    if (!o.ads.empty() && (!o.record.empty() || !o.replay.empty()))
        error = "--record and --replay play with the standard test ads: leave out --ads";
    // The service's answers change what its buttons do: a recording and its replay both sign in.
    if (!o.gameServiceSignIn.empty() && (!o.record.empty() || !o.replay.empty()))
        error =
            "--record and --replay sign in to the game service as a new player does: leave out "
            "--game-service";
}

}  // namespace

// Builds one entry per table row, in table order: two spaces, the option padded to 20 characters,
// a space, then the help from character 23 on.
std::string Usage() {
    constexpr std::size_t kColumn = 20;  // the option column, then a space, then its help
    std::string text = "Usage: loglark [options]\n\n";
    for (const OptionSpec& spec : kOptions) {
        std::string shown = Shown(spec);
        // The max keeps resize from cutting a longer option short; such a row's help would just
        // start further right. "--list-notifications" fills the column exactly.
        shown.resize(std::max(shown.size(), kColumn), ' ');
        std::string_view help = spec.help;
        text += "  " + shown + " ";
        // Each turn writes the text before a line break and drops it from the view together with
        // the break. The last piece, or a help text without breaks, is left for the append after
        // the loop.
        for (std::size_t cut; (cut = help.find('\n')) != std::string_view::npos; help.remove_prefix(cut + 1)) {
            text.append(help.substr(0, cut));
            // Indents by the same 23 characters that stand before the first line's help, so a
            // change of the layout above must be made here too.
            text += "\n" + std::string(2 + kColumn + 1, ' ');
        }
        text.append(help);
        text += '\n';
    }
    return text;
}

// Lists full names only, without aliases or placeholders, in the table's order.
std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const OptionSpec& spec : kOptions) names.emplace_back(spec.name);
    return names;
}

// Used to pick the first scene when none was named. Options such as --seed, --size or --start-map
// do not count, so a session with only those remains a player's. A frame count of 0 does count, as
// only -1 means none.
bool IsToolSession(const Options& o) {
    return o.headless || o.autoplay || !o.record.empty() || !o.replay.empty() || !o.trace.empty() || o.report ||
           o.simulate > 0 || !o.inputScript.empty() || !o.screenshot.empty() || o.frames >= 0;
}

// `args` must not hold the program's own name, since the first element is already read as an
// option. On an error the options may be partly filled, so the caller must look at ok() first,
// even for --help: "--help --bogus" is an error. An empty list gives the defaults.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    ParseState s{r.options, r.error};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto eq = a.find('=');
        // The whole argument is looked up before any split at "=", which is tried only when that
        // finds nothing.
        const OptionSpec* spec = Find(a);
        if (!spec && eq != std::string::npos) {
            // "--autoplay=3": an option that takes its value in the same argument.
            spec = Find(a.substr(0, eq));
            // Turns "--headless=1" or "--frames=10" back into an unknown option instead of quietly
            // dropping the value.
            if (spec && spec->takes != Takes::AttachedValue) spec = nullptr;
        }
        if (!spec) {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
        std::string v;
        if (spec->takes == Takes::Value) {
            // An empty value is refused because an empty string in Options means "not given".
            // Otherwise the next argument is taken as it stands, even with a leading dash: that is
            // how "--frames -5" reaches its handler and gets the fitting message.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = "option " + a + " needs a value";
                return r;
            }
            // Advancing `i` here keeps the loop from reading the value as an option.
            v = args[++i];
        } else if (spec->takes == Takes::AttachedValue && a != spec->name) {
            // The argument was found by the part before its "=", so `eq` is a real position here.
            // "--autoplay=3" gives "3".
            v = a.substr(eq + 1);
        }
        // The handler has already put its message into r.error through `s`.
        if (!spec->apply(s, a, v)) return r;
    }
    CheckTogether(s);
    return r;
}

}  // namespace loglark_app
