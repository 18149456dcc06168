// Whole runs of the real game, headless, with the bot as the finger (seed 1, a new player):
//   BM_RunFrames        every frame of several runs from the title to the result screen:
//                       microseconds of game logic per frame (all frames, and the frames of
//                       play alone, mean and 99th percentile), and the simulation speed as a
//                       multiple of real time on the virtual clock (1/60 s a frame);
//   BM_RunAllocations   heap allocations per frame of play, once the run is under way (its
//                       first 600 frames of play left out), the share of frames that make any,
//                       and apart for the frames with a tap, with a trunk laid, and with
//                       neither; and apart for the second run, which meets nothing for the
//                       first time: the steady state should make none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "bench/support/GameRig.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

const char* gExecutable = "bench_run_bench";
constexpr long kRuns = 5;
// A run the bot never loses would not end: stop there (an hour of game time).
constexpr std::int64_t kFrameCap = 60 * 60 * 60;

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_RunFrames(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessBackend backend(1280, 720);
        loglark_bench::GameRig rig(backend, 1, gExecutable);
        std::vector<double> all, play;
        all.reserve(1 << 20);
        play.reserve(1 << 20);
        const auto start = Clock::now();
        std::int64_t frames = 0;
        while (rig.runsEnded() < kRuns && frames < kFrameCap) {
            const bool playing = loglark_bench::GameRig::Playing();
            const auto t0 = Clock::now();
            Application::Step();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            all.push_back(us);
            if (playing) play.push_back(us);
            ++frames;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        double sumAll = 0, sumPlay = 0;
        for (double v : all) sumAll += v;
        for (double v : play) sumPlay += v;
        state.counters["runs"] = static_cast<double>(rig.runsEnded());
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["us/frame"] = sumAll / static_cast<double>(std::max<std::size_t>(all.size(), 1));
        state.counters["us/play_frame"] = sumPlay / static_cast<double>(std::max<std::size_t>(play.size(), 1));
        state.counters["p99_us/play_frame"] = Percentile(play, 0.99);
        state.counters["max_us/play_frame"] = play.empty() ? 0 : play.back();
        state.counters["x_realtime"] = static_cast<double>(frames) / 60.0 / wall;
        state.counters["taps"] = static_cast<double>(rig.bot->taps());
    }
}

void BM_RunAllocations(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessBackend backend(1280, 720);
        loglark_bench::GameRig rig(backend, 1, gExecutable);
        // Frames of play by what happened in them: a tap (the quarter turn's routine starts), a
        // trunk laid (and, about as often, one removed), or neither.
        struct Kind {
            std::int64_t frames = 0, withAllocs = 0;
            std::uint64_t allocs = 0;
            void Add(std::uint64_t made) {
                ++frames;
                allocs += made;
                if (made) ++withAllocs;
            }
            double perFrame() const { return frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0; }
        } all, tap, trunk, quiet, later;
        std::int64_t frames = 0, playFrames = 0;
        long lastTaps = 0;
        int lastCount = 0;
        while (rig.runsEnded() < 2 && frames < kFrameCap) {
            const bool playing = loglark_bench::GameRig::Playing();
            const auto before = loglark_bench::AllocationCount();
            Application::Step();
            const auto made = loglark_bench::AllocationCount() - before;
            ++frames;
            const loglark::GameManager* gm = loglark::GameManager::Instance.get();
            const bool tapped = rig.bot->taps() != lastTaps;
            const bool laid = gm && gm->count != lastCount;
            lastTaps = rig.bot->taps();
            lastCount = gm ? gm->count : 0;
            if (!playing || !loglark_bench::GameRig::Playing()) continue;
            if (++playFrames <= 600) continue;
            all.Add(made);
            (tapped ? tap : laid ? trunk : quiet).Add(made);
            // The second run meets nothing for the first time: no map's tune or look still to
            // make, the recycled blocks as many as the first run needed.
            if (rig.runsEnded() >= 1) later.Add(made);
        }
        state.counters["play_frames"] = static_cast<double>(all.frames);
        state.counters["allocs/frame"] = all.perFrame();
        state.counters["frames_with_allocs"] =
            static_cast<double>(all.withAllocs) / static_cast<double>(std::max<std::int64_t>(all.frames, 1));
        state.counters["allocs/tap_frame"] = tap.perFrame();
        state.counters["allocs/trunk_frame"] = trunk.perFrame();
        state.counters["allocs/quiet_frame"] = quiet.perFrame();
        state.counters["quiet_frames"] = static_cast<double>(quiet.frames);
        state.counters["allocs/frame_run2"] = later.perFrame();
        state.counters["frames_with_allocs_run2"] =
            static_cast<double>(later.withAllocs) / static_cast<double>(std::max<std::int64_t>(later.frames, 1));
    }
}

}  // namespace

BENCHMARK(BM_RunFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc > 0) gExecutable = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
