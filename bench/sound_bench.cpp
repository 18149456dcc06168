// Making and playing the game's sounds: every effect (made on a worker ahead of need), every
// tune streamed as it plays (seconds of tune made per second of work: how much of a core the
// feeder takes), the time the game's thread spends on the first play of each clip through the
// real output (SDL's dummy driver), and the bytes all the game's audio keeps in memory there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/AheadRenderer.h"
#include "content/audio/GameAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioStreamFeed.h"
#include "engine/backend/sdl/sound/MixerAudioDevice.h"

namespace {

using loglark_content::GameAudio;

// The process's resident memory now and at its highest, in MiB (Linux; 0 elsewhere).
double ProcStatusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
    return 0.0;
}

void BM_MakeClip(benchmark::State& state, std::string path) {
    double seconds = 0.0;
    for (auto _ : state) {
        auto clip = GameAudio::Make(path);
        seconds = clip->lengthSeconds();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["clip_s"] = seconds;
    // Seconds of sound made per second of work.
    state.counters["x_realtime"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A tune as the feeder makes it while it plays, ten seconds an iteration.
void BM_StreamTune(benchmark::State& state, std::string path) {
    const auto clip = GameAudio::Make(path);
    auto reader = clip->stream()->Open(GameAudio::kRate, 0);
    std::vector<float> block(2 * engine::AudioStreamFeed::kChunkFrames);
    const std::size_t frames = 10 * static_cast<std::size_t>(GameAudio::kRate);
    for (auto _ : state) {
        for (std::size_t done = 0; done < frames; done += engine::AudioStreamFeed::kChunkFrames)
            reader->Read(block.data(), engine::AudioStreamFeed::kChunkFrames);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["tune_s"] = clip->lengthSeconds();
    state.counters["x_realtime"] =
        benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Everything made by the workers from start-up on, as the game does it: the wall time until the
// title tune is ready, and until the last clip is.
void BM_AllAhead(benchmark::State& state) {
    using loglark_content::AheadRenderer;
    for (auto _ : state) {
        AheadRenderer::Reset();
        const auto start = std::chrono::steady_clock::now();
        GameAudio::Register(true);
        auto wait = [](const std::string& path) {
            const auto clip = AheadRenderer::Get(path);
            while (!clip->isReady()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        wait("BGM/title");
        const double title = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const std::string& p : GameAudio::MusicPaths()) wait(p);
        for (const std::string& p : GameAudio::EffectPaths()) wait(p);
        const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["title_ready_s"] = title;
        state.counters["all_ready_s"] = all;
        // Everything made and held, as in the game, once the workers have settled; the peak
        // includes their working buffers.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.counters["process_rss_MiB"] = ProcStatusMiB("VmRSS:");
        state.counters["process_peak_MiB"] = ProcStatusMiB("VmHWM:");
    }
    AheadRenderer::Reset();
}
BENCHMARK(BM_AllAhead)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Every clip of the game made at the output's rate (as the workers make them), each played once
// through the output: the game thread's time on each tune's first play (Start and the frame's
// Update), and the bytes held by the clips and by the output (copies it made).
void BM_PlayEveryClipOnce(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto device = engine::MixerAudioDevice::Open(&why, static_cast<int>(state.range(0)));
    if (!device) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<std::string> paths = GameAudio::EffectPaths();
    paths.insert(paths.end(), GameAudio::MusicPaths().begin(), GameAudio::MusicPaths().end());
    std::vector<std::future<std::shared_ptr<engine::AudioClip>>> jobs;
    for (const std::string& p : paths)
        jobs.push_back(std::async(std::launch::async, [&, p] { return GameAudio::Make(p, device->frequency()); }));
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (auto& j : jobs) clips.push_back(j.get());
    double worst = 0.0, total = 0.0;
    int tunes = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            engine::VoiceStart s;
            s.clip = clips[i];
            s.loop = true;
            const auto t0 = std::chrono::steady_clock::now();
            const engine::VoiceId v = device->Start(s);
            device->Update(0.0);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            device->Stop(v);
            device->Update(0.0);
            if (paths[i].starts_with("BGM/")) {
                worst = std::max(worst, ms);
                total += ms;
                ++tunes;
            }
        }
    }
    std::size_t bytes = 0;
    for (const auto& c : clips) bytes += c->residentBytes();
    state.counters["rate_hz"] = device->frequency();
    state.counters["first_play_worst_ms"] = worst;
    state.counters["first_play_mean_ms"] = tunes ? total / tunes : 0.0;
    // A tune playing holds its feed (two while one fades into the next).
    const double feed = engine::AudioStreamFeed::kLookAheadSeconds * device->frequency() * 2 * sizeof(float);
    state.counters["clips_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["copies_MiB"] = static_cast<double>(device->convertedBytes()) / (1024.0 * 1024.0);
    state.counters["tune_feed_MiB"] = feed / (1024.0 * 1024.0);
    state.counters["resident_MiB"] =
        (static_cast<double>(bytes + device->convertedBytes()) + 2.0 * feed) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PlayEveryClipOnce)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

const bool registered = [] {
    for (const std::string& p : GameAudio::EffectPaths())
        benchmark::RegisterBenchmark(("Make/" + p).c_str(), BM_MakeClip, p)->Unit(benchmark::kMillisecond);
    for (const std::string& p : GameAudio::MusicPaths())
        benchmark::RegisterBenchmark(("Stream/" + p).c_str(), BM_StreamTune, p)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
