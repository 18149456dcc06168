// Making the game's sounds: every effect and every tune, one clip per iteration. The tunes are
// made on a worker ahead of need; these figures say how far ahead that must start.

#include <benchmark/benchmark.h>

#include <string>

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
