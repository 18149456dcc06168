// Making the game's sounds: every effect and every tune, one clip per iteration. The tunes are
// made on a worker ahead of need; these figures say how far ahead that must start.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "content/audio/AheadRenderer.h"
#include "content/audio/GameAudio.h"
#include "engine/audio/AudioClip.h"

namespace {

void BM_MakeClip(benchmark::State& state, std::string path) {
    double seconds = 0.0;
    for (auto _ : state) {
        auto clip = loglark_content::GameAudio::Make(path);
        seconds = clip->lengthSeconds();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["clip_s"] = seconds;
    // Seconds of sound made per second of work.
    state.counters["x_realtime"] = benchmark::Counter(seconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// Everything made by the workers from start-up on, as the game does it: the wall time until the
// title tune is ready, and until the last clip is.
void BM_AllAhead(benchmark::State& state) {
    for (auto _ : state) {
        loglark_content::AheadRenderer::Reset();
        const auto start = std::chrono::steady_clock::now();
        loglark_content::GameAudio::Register(true);
        (void)loglark_content::AheadRenderer::Get("BGM/title");
        const double title = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const std::string& p : loglark_content::GameAudio::MusicPaths()) (void)loglark_content::AheadRenderer::Get(p);
        const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["title_ready_s"] = title;
        state.counters["all_ready_s"] = all;
    }
    loglark_content::AheadRenderer::Reset();
}
BENCHMARK(BM_AllAhead)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

const bool registered = [] {
    for (const std::string& p : loglark_content::GameAudio::EffectPaths())
        benchmark::RegisterBenchmark(("Make/" + p).c_str(), BM_MakeClip, p)->Unit(benchmark::kMillisecond);
    for (const std::string& p : loglark_content::GameAudio::MusicPaths())
        benchmark::RegisterBenchmark(("Make/" + p).c_str(), BM_MakeClip, p)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
