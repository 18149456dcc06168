// Preference store speed: what a set and a transaction cost the frame on a real file, what a
// safe point (Save) costs, and reads from the cache.
// The file goes to $LOGLARK_BENCH_DIR (default: the temporary folder); point it at the disk
// the game's data folder lives on, since a tmpfs makes fsync free.
//
// A set runs on the game thread, so its tail matters as much as its mean: the set benchmarks
// time every call and report mean_us, p50_us, p99_us, p999_us and max_us.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace {

std::filesystem::path BenchFolder() {
    const char* dir = std::getenv("LOGLARK_BENCH_DIR");
    std::string pattern = ((dir && *dir) ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) /
                          "loglark-prefs-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Per-call times of one benchmark run, reported as counters in microseconds.
class CallTimes {
public:
    explicit CallTimes(benchmark::State& state) : mState(state) {
        mNs.reserve(static_cast<std::size_t>(std::max<benchmark::IterationCount>(state.max_iterations, 1)));
    }
    template <class F>
    void Time(F&& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        mNs.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    ~CallTimes() {
        if (mNs.empty()) return;
        std::vector<double> sorted = mNs;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            const auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1));
            return sorted[i] / 1000.0;
        };
        double sum = 0;
        for (double v : sorted) sum += v;
        mState.counters["mean_us"] = sum / static_cast<double>(sorted.size()) / 1000.0;
        mState.counters["p50_us"] = at(0.50);
        mState.counters["p99_us"] = at(0.99);
        mState.counters["p999_us"] = at(0.999);
        mState.counters["max_us"] = sorted.back() / 1000.0;
    }

private:
    benchmark::State& mState;
    std::vector<double> mNs;
};

// The wallet's write on every coin: one key, a new value each time. The argument is the
// number of sets between safe points (a Save, as a scene load makes; not timed): 0 for none,
// which leaves the log to the store's own bound and shows what that costs.
void BM_SetInt(benchmark::State& state) {
    const auto folder = BenchFolder();
    const auto safePointEvery = state.range(0);
    engine::PlayerPrefs::Open(folder);
    {
        CallTimes times(state);
        int i = 0;
        for (auto _ : state) {
            // A new value every time: an unchanged value is not written again.
            bool ok = false;
            times.Time([&] { ok = engine::PlayerPrefs::SetInt("102HOB3EX_COINS", ++i); });
            if (!ok) state.SkipWithError("write failed");
            if (safePointEvery > 0 && i % safePointEvery == 0) engine::PlayerPrefs::Save();
        }
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SetInt)->Arg(0)->Arg(300)->UseRealTime()->Iterations(20000);

// A store the size of a player's late game: 500 keys.
void BM_SetStringAmongMany(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PlayerPrefs::Open(folder);
    for (int k = 0; k < 500; ++k) engine::PlayerPrefs::SetInt("1022chd" + std::to_string(k), 1);
    {
        CallTimes times(state);
        int i = 0;
        for (auto _ : state) times.Time([&] { engine::PlayerPrefs::SetString("102389fckw0", std::to_string(++i)); });
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SetStringAmongMany)->UseRealTime()->Iterations(20000);

// A purchase: the owned flag and the coins in one transaction.
void BM_TransactionOfTwo(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PlayerPrefs::Open(folder);
    for (int k = 0; k < 500; ++k) engine::PlayerPrefs::SetInt("1022chd" + std::to_string(k), 0);
    {
        CallTimes times(state);
        int i = 0;
        for (auto _ : state) {
            ++i;
            times.Time([&] {
                engine::PlayerPrefs::Transaction t;
                engine::PlayerPrefs::SetInt("1022chd" + std::to_string(i % 500), i);
                engine::PlayerPrefs::SetInt("102HOB3EX_COINS", i);
                if (!t.Commit()) state.SkipWithError("write failed");
            });
        }
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TransactionOfTwo)->UseRealTime()->Iterations(5000);

// A safe point after a few sets: what Save() costs where the game calls it.
void BM_SaveAfterFewSets(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PlayerPrefs::Open(folder);
    {
        CallTimes times(state);
        int i = 0;
        for (auto _ : state) {
            state.PauseTiming();
            for (int k = 0; k < 5; ++k) engine::PlayerPrefs::SetInt("1022chd" + std::to_string(k), ++i);
            state.ResumeTiming();
            times.Time([] { engine::PlayerPrefs::Save(); });
        }
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAfterFewSets)->UseRealTime()->Iterations(500);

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
