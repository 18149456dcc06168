// The game in a web page: the page's query string is the command line, the browser's
// animation frames run the frame loop, and the page hears how the program ended.
//
// The page (pre.js) has by now mounted the player's folder from IndexedDB, taken the lock that
// keeps a second tab out, and fetched any file the query names (replay=, input=); it passes
// the query, so rewritten, as the one argument.
//
// Around the frames the page keeps a phone's ways: the drawing resolution follows what the
// frames can afford (ResolutionGovernor), the browser's safe-area insets keep the HUD clear of a
// notch, a page sent away pauses the game as a phone's app is paused, the browser's back is the
// back key, and a new version of the site waiting in the service worker is the game's to offer.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/QueryArgs.h"
#include "engine/backend/web/ResolutionGovernor.h"
#include "engine/backend/web/WebPointers.h"
#include "engine/core/Backend.h"
#include "engine/input/Input.h"
#include "engine/platform/AppUpdate.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/ui/SafeArea.h"
#include "game/flow/GameManager.h"
#include "web/WebInspect.h"

extern "C" {
// library_loglark.js
void loglark_web_exit(int status);
void loglark_web_log(const char* text);
double loglark_web_device_ratio();
void loglark_web_set_pixel_ratio(double ratio);
void loglark_web_start_update();
}

namespace {

// Headless frames run in slices this long, then the page gets its turn.
constexpr double kSliceMs = 12.0;

loglark_app::GameProgram* gProgram = nullptr;
bool gHeadless = false;
bool gReportToConsole = false;
std::ostringstream gReport;
engine::WebPointers gPointers;

// The drawing resolution: no finer than this many pixels to a CSS pixel (a phone's third pixel
// costs frames it does not show), adapted to what the frames afford unless the query fixes it
// (pixel-ratio=R).
constexpr double kMaxPixelRatio = 2.0;
std::optional<engine::ResolutionGovernor> gGovernor;
double gGovernedDeviceRatio = 0;
double gFixedPixelRatio = 0;
double gLastFrameAt = 0;

// The page sent away (hidden, frozen, held upright): the game heard of it.
bool gAway = false;

// The browser's safe-area insets in CSS pixels, unless the query gives --safe-area.
bool gSafeAreaFromQuery = false;
double gSafeCss[4] = {0, 0, 0, 0};

// ?bench: the frames' costs, logged at the end (tools/web-bench.sh reads them).
struct Bench {
    bool on = false;
    std::int64_t frames = 0, playFrames = 0;
    double frameMs = 0, playFrameMs = 0;
    double firstFrameAt = -1, startedAt = 0;
} gBench;

bool Playing() {
    const loglark::GameManager* gm = loglark::GameManager::Instance.get();
    return gm && gm->GetState() == loglark::State::PLAY;
}

bool TimedStep() {
    if (!gBench.on) return gProgram->Step();
    const bool playing = Playing();
    const double t0 = emscripten_get_now();
    if (!gProgram->Step()) return false;
    const double ms = emscripten_get_now() - t0;
    if (gBench.frames++ == 0) gBench.firstFrameAt = emscripten_get_now();
    gBench.frameMs += ms;
    if (playing) {
        ++gBench.playFrames;
        gBench.playFrameMs += ms;
    }
    return true;
}

void LogBench() {
    const double seconds = (emscripten_get_now() - gBench.startedAt) / 1000.0;
    const auto per = [](double ms, std::int64_t n) { return n > 0 ? ms * 1000.0 / static_cast<double>(n) : 0.0; };
    char line[256];
    std::snprintf(line, sizeof line,
                  "loglark: bench frames=%lld play_frames=%lld us/frame=%.2f us/play_frame=%.2f "
                  "first_frame_ms=%.0f seconds=%.3f fps=%.2f x_realtime=%.1f",
                  static_cast<long long>(gBench.frames), static_cast<long long>(gBench.playFrames),
                  per(gBench.frameMs, gBench.frames), per(gBench.playFrameMs, gBench.playFrames), gBench.firstFrameAt,
                  seconds, seconds > 0 ? static_cast<double>(gBench.frames) / seconds : 0.0,
                  seconds > 0 ? static_cast<double>(gBench.frames) / 60.0 / seconds : 0.0);
    loglark_web_log(line);
}

void End() {
    emscripten_cancel_main_loop();
    if (gBench.on) LogBench();
    const int status = gProgram->Finish(gReportToConsole ? static_cast<std::ostream&>(gReport) : std::cout);
    delete gProgram;
    gProgram = nullptr;
    std::cout.flush();
    std::cerr.flush();
    if (gReportToConsole) loglark_web_log(gReport.str().c_str());
    loglark_web_exit(status);
}

// The drawing resolution for the frames so far: a step when the governor takes one.
void Govern(double now) {
    const double device = loglark_web_device_ratio();
    if (!gGovernor || device != gGovernedDeviceRatio) {
        // A new screen (or the page zoomed): the levels start again from its ratio.
        gGovernedDeviceRatio = device;
        gGovernor.emplace(engine::ResolutionGovernor::Settings{device, kMaxPixelRatio});
        loglark_web_set_pixel_ratio(gGovernor->ratio());
        gLastFrameAt = 0;
    }
    if (gLastFrameAt > 0 && gGovernor->Frame((now - gLastFrameAt) / 1000.0))
        loglark_web_set_pixel_ratio(gGovernor->ratio());
    gLastFrameAt = now;
}

// The insets the page measured, in the canvas's drawing pixels.
void ApplySafeArea() {
    engine::Backend* backend = engine::Application::backend();
    double cssWidth = 0, cssHeight = 0;
    if (!backend || emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0 || cssHeight <= 0)
        return;
    const double sx = backend->screenWidth() / cssWidth, sy = backend->screenHeight() / cssHeight;
    const auto px = [](double css, double scale) { return static_cast<int>(std::lround(std::max(0.0, css) * scale)); };
    const engine::SafeAreaInsets insets{px(gSafeCss[0], sx), px(gSafeCss[1], sy), px(gSafeCss[2], sx),
                                        px(gSafeCss[3], sy)};
    if (!(insets == engine::SafeArea::insets())) engine::SafeArea::SetInsets(insets);
}

void Frame() {
    const double start = emscripten_get_now();
    if (!gHeadless) {
        if (gFixedPixelRatio <= 0) Govern(start);
        if (!gSafeAreaFromQuery) ApplySafeArea();
    }
    do {
        if (!TimedStep()) {
            End();
            return;
        }
    } while (gHeadless && emscripten_get_now() - start < kSliceMs);
}

}  // namespace

extern "C" {

// A pointer event of the canvas (pre.js), in CSS pixels from its top-left corner.
EMSCRIPTEN_KEEPALIVE void loglark_web_pointer(int phase, int id, int kind, int button, double x, double y,
                                              double cssWidth, double cssHeight) {
    engine::Backend* backend = engine::Application::backend();
    if (!gProgram || !backend) return;
    const engine::WebPointers::Pointer p{
        static_cast<engine::WebPointers::Phase>(phase), id, static_cast<engine::WebPointers::Kind>(kind), button, x, y};
    const engine::WebPointers::Canvas canvas{cssWidth, cssHeight, backend->screenWidth(), backend->screenHeight()};
    engine::InputEvent e;
    if (gPointers.Translate(p, canvas, e)) engine::Input::QueueEvent(e);
}

// The page is sent away (hidden, frozen, held upright) or comes back. A page's frames stop
// while it is away, so the game hears of it in a frame run now: a run pauses (the pause window,
// time stopped) and the store is saved, as a phone's app is before it goes. Back, the pause
// window is there to be answered: nothing went on unseen. Headless pages have no player to
// pause for.
EMSCRIPTEN_KEEPALIVE void loglark_web_away(int away) {
    if (!gProgram) return;
    if (away) {
        gPointers.Clear();
        if (!gHeadless && !gAway) {
            gAway = true;
            engine::Input::QueueEvent(engine::InputEvent::Focus(false));
            if (!TimedStep()) {
                End();
                return;
            }
            // Nothing to draw for nobody (a page held upright still gets animation frames).
            emscripten_pause_main_loop();
        }
        engine::PlayerPrefs::Save();
    } else if (gAway) {
        gAway = false;
        emscripten_resume_main_loop();
        engine::Input::QueueEvent(engine::InputEvent::Focus(true));
        // Time away is no frame's cost.
        if (gGovernor) gGovernor->Restart();
        gLastFrameAt = 0;
    }
}

// The page is being left: what the store holds goes to the medium now.
EMSCRIPTEN_KEEPALIVE void loglark_web_leaving() {
    if (!gProgram) return;
    gPointers.Clear();
    engine::PlayerPrefs::Save();
}

// The browser's back button: the back key, in the next frame (the back-key chain's own rules:
// not while a finger is down).
EMSCRIPTEN_KEEPALIVE void loglark_web_back() {
    if (!gProgram) return;
    engine::Input::QueueEvent(engine::InputEvent::KeyDownEvent(engine::KeyCode::Escape));
    engine::Input::QueueEvent(engine::InputEvent::KeyUpEvent(engine::KeyCode::Escape));
}

// env(safe-area-inset-*) of the page, in CSS pixels.
EMSCRIPTEN_KEEPALIVE void loglark_web_safe_area(double left, double top, double right, double bottom) {
    gSafeCss[0] = left;
    gSafeCss[1] = top;
    gSafeCss[2] = right;
    gSafeCss[3] = bottom;
}

// The service worker holds a new version of the site, whole, ready to start.
EMSCRIPTEN_KEEPALIVE void loglark_web_update_ready() { engine::AppUpdate::SetReady(true); }

// What the game shows (web/WebInspect.h); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* loglark_web_inspect() {
    static std::string text;
    text = gProgram ? loglark_web::InspectJson() : std::string("{}");
    return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    const loglark_app::QueryArgs query = loglark_app::ArgsFromQuery(argc > 1 ? argv[1] : "");
    if (!query.ok()) {
        std::cerr << "loglark: " << query.error << "\n";
        loglark_web_exit(2);
        return 2;
    }
    // The game's text resources are packaged with the page; options the page gives a meaning
    // of its own are turned into the program's.
    std::vector<std::string> args{"--data", "/loglark/data"};
    for (std::size_t i = 0; i < query.args.size(); ++i) {
        const std::string& a = query.args[i];
        const bool hasValue = i + 1 < query.args.size();
        if (a == "--trace" && hasValue && query.args[i + 1] == "console") {
            args.insert(args.end(), {"--trace", "/dev/loglark-trace"});  // one console message a line
            ++i;
        } else if (a == "--bench") {
            gBench.on = true;  // the page's own: not an option of the program
        } else if (a == "--pixel-ratio" && hasValue) {
            // The page's own too: a fixed drawing resolution (a benchmark's), no governing.
            gFixedPixelRatio = std::atof(query.args[++i].c_str());
            if (!(gFixedPixelRatio > 0 && gFixedPixelRatio <= 4)) {
                std::cerr << "loglark: pixel-ratio: " << query.args[i] << " is not a ratio from 0 to 4\n";
                loglark_web_exit(2);
                return 2;
            }
        } else if (a == "--report" && hasValue && query.args[i + 1] == "console") {
            args.push_back("--report");  // the whole report as one console message
            gReportToConsole = true;
            ++i;
        } else {
            if (a == "--safe-area") gSafeAreaFromQuery = true;
            args.push_back(a);
        }
    }
    if (gFixedPixelRatio > 0) loglark_web_set_pixel_ratio(gFixedPixelRatio);
    engine::AppUpdate::SetStarter(&loglark_web_start_update);

    gProgram = new loglark_app::GameProgram();
    if (const std::optional<int> status = gProgram->Start("loglark", args)) {
        delete gProgram;
        gProgram = nullptr;
        std::cout.flush();
        loglark_web_exit(*status);
        return *status;
    }
    gHeadless = gProgram->headless();
    gBench.startedAt = emscripten_get_now();
    // Frames with a picture come with the display's; headless ones as fast as the page allows.
    emscripten_set_main_loop(&Frame, 0, false);
    if (gHeadless) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}
