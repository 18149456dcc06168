// The game in a web page: the page's query string is the command line, the browser's
// animation frames run the frame loop, and the page hears how the program ended.
//
// The page (pre.js) has by now mounted the player's folder from IndexedDB, taken the lock that
// keeps a second tab out, and fetched any file the query names (replay=, input=); it passes
// the query, so rewritten, as the one argument.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/QueryArgs.h"
#include "engine/backend/web/WebPointers.h"
#include "engine/core/Backend.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/flow/GameManager.h"

extern "C" {
// library_loglark.js
void loglark_web_exit(int status);
void loglark_web_log(const char* text);
}

namespace {

// Headless frames run in slices this long, then the page gets its turn.
constexpr double kSliceMs = 12.0;

loglark_app::GameProgram* gProgram = nullptr;
bool gHeadless = false;
bool gReportToConsole = false;
std::ostringstream gReport;
engine::WebPointers gPointers;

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

void Frame() {
    const double start = emscripten_get_now();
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
    const engine::WebPointers::Pointer p{static_cast<engine::WebPointers::Phase>(phase), id,
                                         static_cast<engine::WebPointers::Kind>(kind), button, x, y};
    const engine::WebPointers::Canvas canvas{cssWidth, cssHeight, backend->screenWidth(), backend->screenHeight()};
    engine::InputEvent e;
    if (gPointers.Translate(p, canvas, e)) engine::Input::QueueEvent(e);
}

// The page is being hidden or left: what the store holds goes to the medium now (the frames
// stop while a page is hidden, so this cannot wait for the next one).
EMSCRIPTEN_KEEPALIVE void loglark_web_hidden() {
    if (!gProgram) return;
    gPointers.Clear();
    engine::PlayerPrefs::Save();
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
        } else if (a == "--report" && hasValue && query.args[i + 1] == "console") {
            args.push_back("--report");  // the whole report as one console message
            gReportToConsole = true;
            ++i;
        } else {
            args.push_back(a);
        }
    }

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
