#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/AdSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/LocalGameService.h"

namespace loglark_app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 320 && h >= 200 &&
           w <= 16384 && h <= 16384;
}

// "signin=hang": settings of the local game service, separated by commas.
bool ParseGameService(const std::string& text, std::string& signIn) {
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const auto eq = item.find('=');
        if (eq == std::string::npos || item.substr(0, eq) != "signin") return false;
        const std::string mode = item.substr(eq + 1);
        if (!engine::LocalGameService::ParseSignInMode(mode)) return false;
        signIn = mode;
        at = comma + 1;
    }
    return true;
}

}  // namespace

bool ParseClock(const std::string& text, std::chrono::system_clock::time_point& utc,
                std::optional<std::chrono::seconds>& utcOffset, std::string& error) {
    using engine::WallClock;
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
    auto at = dial->utc - WallClock::UtcOffsetAt(dial->utc);
    at = dial->utc - WallClock::UtcOffsetAt(at);
    if (at + WallClock::UtcOffsetAt(at) != dial->utc) {
        error = "\"" + text + "\" does not exist in this machine's time zone (the clocks skip it)";
        return false;
    }
    utc = at;
    utcOffset = std::nullopt;
    return true;
}

std::string Usage() {
    return "Usage: loglark [options]\n"
           "\n"
           "  --headless           run without a window (virtual clock, silent audio)\n"
           "  --frames N           stop after N frames\n"
           "  --seed S             seed of the random generator (same seed, same taps: same run)\n"
           "  --scene NAME         start in scene NAME\n"
           "  --input FILE         play the scripted input events of FILE\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --size WxH           window size (default 1280x720)\n"
           "  --fullscreen         start in fullscreen\n"
           "  --safe-area L,T,R,B  keep the HUD and buttons clear of a phone's notch: insets in pixels\n"
           "  --lang L             language: a system-language number (0 to 43) or a locale such as ko_KR\n"
           "  --data DIR           folder of the game's text resources\n"
           "  --data-dir DIR       folder of the player's saved data\n"
           "  --check-data         load and check every data table, print a report and exit\n"
           "  --strict             with --check-data: warnings fail the check too (exit status 1)\n"
           "  --export-sounds DIR  write every sound and tune as a 16-bit WAV file into DIR and exit\n"
           "  --export-icons DIR   write the home-screen icons (PNG, with icons.json) into DIR and exit\n"
           "  --autoplay[=N]       the bot plays (N runs, then the program ends)\n"
           "  --autoplay-accept    with --autoplay: the bot takes every offer (continues, free coins, map skip)\n"
           "  --clock TIME         the game starts at local TIME (2027-01-01T10:00:00; with a zone,\n"
           "                       2027-01-01T10:00:00+09:00, it runs in that zone) and runs on from there\n"
           "  --record FILE        write a replay of the session to FILE (1/60 s a frame, as a new player)\n"
           "  --replay FILE        play the replay of FILE: the same taps on the same run\n"
           "  --trace FILE         write a line to FILE for each happening of the game\n"
           "  --report             print a JSON summary of the runs when the program ends\n"
           "  --start-map N        runs start on map N (1 to 10) with its start score\n"
           "  --simulate N         difficulty report: N bot runs from each start map (or --start-map's)\n"
           "  --plot FILE          with --simulate: draw the score distributions into FILE (PNG)\n"
           "  --jobs N             with --simulate: worker processes at a time (default: one per core)\n"
           "  --anti-aliasing N    draw with N samples a pixel (0, 2 or 4) instead of the player's setting\n"
           "  --game-service S     how the local game service answers: signin=ok|fail|hang\n"
           "  --list-notifications print the scheduled notifications (time, id, title, text) and exit\n"
           "  --ads SETTINGS       how the local ad networks answer, e.g. fill=0.8,fail=0.1,silent=0.05,close=0.1\n"
           "  --verbose            log what the engine does\n"
           "  --version            show the program's version\n"
           "  --help               show this text\n";
}

bool IsToolSession(const Options& o) {
    return o.headless || o.autoplay || !o.record.empty() || !o.replay.empty() || !o.trace.empty() || o.report ||
           o.simulate > 0 || !o.inputScript.empty() || !o.screenshot.empty() || o.frames >= 0;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    bool sizeGiven = false;
    bool safeAreaGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (a == "--check-data") {
            o.checkData = true;
        } else if (a == "--strict") {
            o.strict = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a whole number of frames, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--anti-aliasing") {
            if (!value(v)) return r;
            if (v != "0" && v != "2" && v != "4") {
                r.error = "--anti-aliasing wants 0, 2 or 4 samples a pixel, not \"" + v + "\"";
                return r;
            }
            o.antiAliasing = v[0] - '0';
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s = 0;
            if (!ParseNumber(v, s)) {
                r.error = "--seed wants a whole number, not \"" + v + "\"";
                return r;
            }
            o.seed = s;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!ParseSize(v, o.width, o.height)) {
                r.error = "--size wants WIDTHxHEIGHT (at least 320x200), not \"" + v + "\"";
                return r;
            }
            sizeGiven = true;
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            std::string why;
            if (!engine::SafeArea::Parse(v, o.safeArea, why)) {
                r.error = "--safe-area: " + why;
                return r;
            }
            safeAreaGiven = true;
        } else if (a == "--lang") {
            if (!value(v)) return r;
            int n = 0;
            if (ParseNumber(v, n)) {
                // The platform numbers its languages 0 to 43; 42 is its "unknown".
                if (n < 0 || n > engine::SystemLanguage::Hindi || n == engine::SystemLanguage::Unknown) {
                    r.error = "--lang: " + v + " names no language (system-language numbers run from 0 to 43, "
                              "with 42 for \"unknown\"; or give a locale such as ko_KR)";
                    return r;
                }
                o.language = n;
            } else {
                const int lang = engine::Device::LanguageFromLocale(v);
                if (lang == engine::SystemLanguage::Unknown) {
                    r.error = "--lang: unknown language \"" + v + "\"";
                    return r;
                }
                o.language = lang;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--input") {
            if (!value(o.inputScript)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.playerDataDir)) return r;
        } else if (a == "--export-sounds") {
            if (!value(o.exportSounds)) return r;
        } else if (a == "--export-icons") {
            if (!value(o.exportIcons)) return r;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a.rfind("--autoplay=", 0) == 0) {
            const std::string n = a.substr(11);
            if (!ParseNumber(n, o.autoplayRuns) || o.autoplayRuns < 1) {
                r.error = "--autoplay=N wants a number of runs of 1 or more, not \"" + n + "\"";
                return r;
            }
            o.autoplay = true;
        } else if (a == "--autoplay-accept") {
            o.autoplayAccept = true;
        } else if (a == "--clock") {
            if (!value(v)) return r;
            std::chrono::system_clock::time_point at;
            std::string why;
            if (!ParseClock(v, at, o.clockUtcOffset, why)) {
                r.error = "--clock: " + why;
                return r;
            }
            o.clock = at;
        } else if (a == "--record") {
            if (!value(o.record)) return r;
        } else if (a == "--replay") {
            if (!value(o.replay)) return r;
        } else if (a == "--trace") {
            if (!value(o.trace)) return r;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--start-map") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.startMap) || o.startMap < 1 || o.startMap > 10) {
                r.error = "--start-map wants a map from 1 to 10, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--simulate" || a == "--jobs") {
            if (!value(v)) return r;
            int& n = a == "--simulate" ? o.simulate : o.jobs;
            if (!ParseNumber(v, n) || n < 1 || n > 10000000) {
                r.error = a + " wants a whole number of 1 or more, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--plot") {
            if (!value(o.plot)) return r;
        } else if (a == "--game-service") {
            if (!value(v)) return r;
            if (!ParseGameService(v, o.gameServiceSignIn)) {
                r.error = "--game-service wants signin=ok, signin=fail or signin=hang, not \"" + v + "\"";
                return r;
            }
        } else if (a == "--list-notifications") {
            o.listNotifications = true;
        } else if (a == "--ads") {
            if (!value(o.ads)) return r;
            if (!engine::AdSettings::CheckOption(o.ads, r.error)) return r;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    if (o.strict && !o.checkData) r.error = "--strict goes with --check-data";
    if (o.headless && o.antiAliasing) r.error = "--anti-aliasing says how frames are drawn: leave out --headless";
    if (o.autoplayAccept && !o.autoplay) r.error = "--autoplay-accept goes with --autoplay";
    if (o.autoplay && !o.inputScript.empty()) r.error = "--autoplay and --input both give the taps: choose one";
    if ((!o.plot.empty() || o.jobs != 0) && o.simulate == 0)
        r.error = std::string(o.plot.empty() ? "--jobs" : "--plot") + " goes with --simulate";
    if (o.simulate != 0 && (o.autoplay || !o.inputScript.empty() || !o.record.empty() || !o.replay.empty() ||
                            !o.trace.empty() || o.report))
        r.error = "--simulate plays the bot in worker processes of its own: leave out --autoplay, --input, --record, "
                  "--replay, --trace and --report";
    // Insets that leave less than half the window would leave the HUD no room.
    if (safeAreaGiven) {
        const int w = o.width - o.safeArea.left - o.safeArea.right, h = o.height - o.safeArea.top - o.safeArea.bottom;
        if (w < (o.width + 1) / 2 || h < (o.height + 1) / 2)
            r.error = "--safe-area " + std::to_string(o.safeArea.left) + "," + std::to_string(o.safeArea.top) + "," +
                      std::to_string(o.safeArea.right) + "," + std::to_string(o.safeArea.bottom) + " leaves " +
                      std::to_string(std::max(w, 0)) + "x" + std::to_string(std::max(h, 0)) + " of the " +
                      std::to_string(o.width) + "x" + std::to_string(o.height) +
                      " window: the insets may take at most half its width and half its height";
    }
    // A replay taps where the recorded screen had its buttons, and a recording keeps no notch.
    if (safeAreaGiven && !o.record.empty())
        r.error = "--record keeps the screen size but not a notch: leave out --safe-area";
    if (!o.replay.empty()) {
        // A replay is its own seed, options and taps.
        if (o.autoplay) r.error = "--replay plays the recorded taps: leave out --autoplay";
        else if (!o.inputScript.empty()) r.error = "--replay plays the recorded taps: leave out --input";
        else if (o.seed) r.error = "--replay brings the recorded seed: leave out --seed";
        else if (o.startMap != 0) r.error = "--replay brings the recorded start map: leave out --start-map";
        else if (sizeGiven) r.error = "--replay brings the recorded screen size: leave out --size";
        else if (safeAreaGiven) r.error = "--replay taps where the recorded screen had its buttons: leave out --safe-area";
        else if (o.language) r.error = "--replay brings the recorded language: leave out --lang";
        else if (!o.scene.empty()) r.error = "--replay brings the recorded scene: leave out --scene";
    }
    // The ads' answers change a run: a recording and its replay both play with the standard ones.
    if (!o.ads.empty() && (!o.record.empty() || !o.replay.empty()))
        r.error = "--record and --replay play with the standard test ads: leave out --ads";
    // The service's answers change what its buttons do: a recording and its replay both sign in.
    if (!o.gameServiceSignIn.empty() && (!o.record.empty() || !o.replay.empty()))
        r.error = "--record and --replay sign in to the game service as a new player does: leave out --game-service";
    return r;
}

}  // namespace loglark_app
