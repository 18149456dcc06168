// Tween passes per frame with thousands of tweens running: plain values, transform moves,
// looping sequences, shakes, and the cost of making and ending tweens. Reports frames per
// second and heap allocations per frame once warmed up (running tweens should make none).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Step given to every frame, in seconds: a tween of 0.3 s takes about 18 frames, however fast the
// machine runs them.
constexpr double kFrame = 1.0 / 60.0;

// The clock moves first, so both passes of a frame work from the same step. Both passes are
// needed: BM_FloatTweens puts half its tweens on Late, and they would stand still without the
// second one.
void Frame() {
    Time::BeginFrame(kFrame);
    Tweens::Update(UpdateType::Normal);
    Tweens::Update(UpdateType::Late);
}

// Runs frames as the benchmark's iterations, after a warm-up, and reports allocations per frame.
void RunFrames(benchmark::State& state, int tweens) {
    // Thirty frames are half a second of tween time. What the first passes allocate falls before
    // the count is taken.
    for (int i = 0; i < 30; ++i) Frame();
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) Frame();
    const std::uint64_t after = loglark_bench::AllocationCount();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // One item is one tween in one frame, so the item rate can be compared between different
    // counts.
    state.SetItemsProcessed(state.iterations() * tweens);
}

// The library may call a benchmark several times while it settles on an iteration count, so each
// call has to leave nothing running. Tweens go first, while the transforms they move still exist.
void Cleanup() {
    Tweens::Reset();
    World::Clear();
    Time::Reset();
}

void BM_FloatTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Sized once and never grown: the getters and setters below keep raw pointers to its elements,
    // which a reallocation would leave dangling.
    std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 0.5 s (i = 0) to 0.999 s (i = 499), so the tweens do not all turn
        // round in the same frame.
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetLoops(-1, LoopType::Yoyo)
            .SetUpdate(i % 2 == 0 ? UpdateType::Normal : UpdateType::Late, i % 3 == 0)
            .OnUpdate([] {});
    }
    RunFrames(state, n);
    benchmark::DoNotOptimize(values.data());
    Cleanup();
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(5000)->Arg(20000);

void BM_TransformMoves(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* tn = GameObject::Create("moved")->transform();
        Tweens::LocalMove(tn, {1, 2, 3}, 0.7f).SetEase(Ease::OutExpo).SetLoops(-1, LoopType::Yoyo);
        Tweens::Scale(tn, 1.5f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Restart);
    }
    // Each object carries a move and a scale, so 1000 objects count as 2000 tweens.
    RunFrames(state, 2 * n);
    Cleanup();
}
BENCHMARK(BM_TransformMoves)->Arg(1000)->Arg(5000);

void BM_LoopingSequences(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* tn = GameObject::Create("bounce")->transform();
        Tweens::NewSequence()
            .Append(Tweens::LocalMoveY(tn, 20.0f, 0.3f).SetEase(Ease::OutQuad))
            .Append(Tweens::LocalMoveY(tn, 0.0f, 0.3f).SetEase(Ease::InQuad))
            .AppendCallback([] {})
            .SetLoops(-1);
    }
    // Counts whole sequences, not the two moves inside each.
    RunFrames(state, n);
    Cleanup();
}
BENCHMARK(BM_LoopingSequences)->Arg(1000)->Arg(5000);

void BM_Shakes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* tn = GameObject::Create("layer")->transform();
        Tweens::ShakePosition(tn, 0.8f, {0.6f, 0.6f, 0.0f}, 40, 90.0f).SetLoops(-1);
    }
    RunFrames(state, n);
    Cleanup();
}
BENCHMARK(BM_Shakes)->Arg(1000)->Arg(5000);

// Making, running to the end and recycling short tweens: the pool is reused, so only the
// callables' own captures may allocate.
void BM_MakeAndFinish(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Transform*> objects;
    for (int i = 0; i < n; ++i) objects.push_back(GameObject::Create("o")->transform());
    const std::uint64_t before = loglark_bench::AllocationCount();
    for (auto _ : state) {
        // 0.01 s is shorter than a frame (about 0.0167 s), so the single Frame() below takes each
        // tween past its end.
        for (Transform* tn : objects) Tweens::LocalMoveX(tn, 1.0f, 0.01f);
        Frame();
    }
    const std::uint64_t after = loglark_bench::AllocationCount();
    // No warm-up here: what the first iteration allocates is spread over the average.
    state.counters["allocs/tween"] =
        benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations() * n));
    state.SetItemsProcessed(state.iterations() * n);
    Cleanup();
}
BENCHMARK(BM_MakeAndFinish)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
