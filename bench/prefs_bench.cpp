// Preference store speed: durable sets on a real file, and reads from the cache.
// The file goes to $LOGLARK_BENCH_DIR (default: the temporary folder); point it at the disk
// the game's data folder lives on, since a tmpfs makes fsync free.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {

std::filesystem::path BenchFolder() {
    const char* dir = std::getenv("LOGLARK_BENCH_DIR");
    std::string pattern =
        ((dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
        "loglark-prefs-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void BM_DurableSetInt(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PlayerPrefs::Open(folder);
    int i = 0;
    for (auto _ : state) {
        // A new value every time: an unchanged value is not written again.
        if (!engine::PlayerPrefs::SetInt("102HOB3EX_COINS", ++i)) state.SkipWithError("write failed");
    }
    state.counters["sets_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DurableSetInt)->UseRealTime();

void BM_DurableSetStringAmongMany(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PlayerPrefs::Open(folder);
    for (int k = 0; k < 500; ++k) engine::PlayerPrefs::SetInt("1022chd" + std::to_string(k), 1);
    int i = 0;
    for (auto _ : state) engine::PlayerPrefs::SetString("102389fckw0", std::to_string(++i));
    state.counters["sets_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DurableSetStringAmongMany)->UseRealTime();

void BM_GetIntFromCache(benchmark::State& state) {
    engine::PlayerPrefs::OpenInMemory();
    for (int k = 0; k < 500; ++k) engine::PlayerPrefs::SetInt("1022chd" + std::to_string(k), k);
    int k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("1022chd" + std::to_string(k++ % 500)));
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_GetIntFromCache);

void BM_OpenStoreOf500Keys(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PlayerPrefs::Open(folder);
    for (int k = 0; k < 500; ++k) engine::PlayerPrefs::SetInt("1022chd" + std::to_string(k), k);
    engine::PlayerPrefs::Close();
    for (auto _ : state) {
        engine::PlayerPrefs::Open(folder);
        engine::PlayerPrefs::Close();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenStoreOf500Keys)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
