// The real game drawn by the SDL/OpenGL backend offscreen at 1280 x 720 (Mesa's software GL
// where there is no GPU), the bot playing (seed 1, a new player), 1/60 s a frame:
//   BM_RunDrawCalls   draw calls per frame of play (mean, 99th percentile and most), and of
//                     every other frame (title, windows), over the first half minute of game time
//                     of a run started on map 1 and of one started on map 10 (the first and
//                     the last backdrop).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/GameRig.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/gl/GlRenderer.h"
#include "game/flow/GameManager.h"

namespace {

using namespace engine;

const char* gExecutable = "bench_render_frame_run";

void BM_RunDrawCalls(benchmark::State& state) {
    for (auto _ : state) {
        SdlBackendOptions o;
        o.offscreen = true;
        o.audio = false;
        o.vsync = false;
        o.fixedStep = 1.0 / 60.0;
        SdlBackend backend(o);
        loglark::GameManager::startMapForTesting = static_cast<int>(state.range(0));
        loglark_bench::GameRig rig(backend, 1, gExecutable);
        std::vector<int> play, other;
        std::int64_t frames = 0;
        // Half a minute of game time: software GL draws a dozen frames a second.
        while (rig.runsEnded() < 1 && frames < 60 * 30) {
            const bool playing = loglark_bench::GameRig::Playing();
            Application::Step();
            (playing ? play : other).push_back(backend.glStats().drawCalls);
            ++frames;
        }
        auto summary = [&](std::vector<int>& v, const char* name) {
            if (v.empty()) return;
            double sum = 0;
            for (int d : v) sum += d;
            std::sort(v.begin(), v.end());
            state.counters[std::string("draws/") + name] = sum / static_cast<double>(v.size());
            state.counters[std::string("p99_draws/") + name] = v[(v.size() - 1) * 99 / 100];
            state.counters[std::string("max_draws/") + name] = v.back();
        };
        summary(play, "play_frame");
        summary(other, "other_frame");
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["map"] = static_cast<double>(state.range(0));
        loglark::GameManager::startMapForTesting = 0;
    }
}

}  // namespace

BENCHMARK(BM_RunDrawCalls)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc > 0) gExecutable = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
