// The local game service's files: what loading a long achievements or leaderboard file costs
// (a player folder may hold any number of lines), and whether it grows with n log n.
// The files go to $LOGLARK_BENCH_DIR (default: the temporary folder).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/GameServiceStore.h"

namespace {

std::filesystem::path BenchFolder() {
    const char* dir = std::getenv("LOGLARK_BENCH_DIR");
    std::string pattern = ((dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
                          "loglark-service-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// n lines of distinct achievements.
void BM_LoadAchievements(benchmark::State& state) {
    const auto folder = BenchFolder();
    std::string text = "loglark-achievements 1\n";
    for (long i = 0; i < state.range(0); ++i) text += "ach_" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
    Write(folder / engine::GameServiceStore::kAchievementsFile, text);
    for (auto _ : state) {
        engine::GameServiceStore store(folder);
        engine::GameServiceStore::Notes notes;
        store.Load(notes);
        benchmark::DoNotOptimize(store.achievements().size());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAchievements)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond)->Complexity();

// n lines of one board, each from another player.
void BM_LoadLeaderboard(benchmark::State& state) {
    const auto folder = BenchFolder();
    std::string text = "loglark-leaderboard 1\n";
    for (long i = 0; i < state.range(0); ++i)
        text += "best\tp" + std::to_string(i) + "\t" + std::to_string(i) + "\t" + std::to_string(i) + "\tN\n";
    Write(folder / engine::GameServiceStore::kLeaderboardFile, text);
    for (auto _ : state) {
        engine::GameServiceStore store(folder);
        engine::GameServiceStore::Notes notes;
        store.Load(notes);
        benchmark::DoNotOptimize(store.boards().size());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadLeaderboard)->RangeMultiplier(4)->Range(1250, 80000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
