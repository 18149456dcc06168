// The game's own sounds through the output's mixer: the worst pile-up of play (seven coins at
// the scales the sound manager gives them, a tap and a thud, over the loudest moment of a map
// tune) comes out below the ceiling and unclipped, and the music alone passes untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/audio/GameAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace loglark_content {
namespace {

using engine::SoftwareMixer;
using Command = SoftwareMixer::Command;

// The frame where the tune is loudest.
std::size_t LoudestFrame(const engine::AudioClip& tune) {
    const auto d = tune.int16Data();
    std::size_t best = 0;
    int peak = -1;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (std::abs(static_cast<int>(d[i])) > peak) {
            peak = std::abs(static_cast<int>(d[i]));
            best = i / 2;
        }
    return best;
}

TEST(GameMix, TheWorstBurstOfPlayOverTheMusicDoesNotClip) {
    for (const int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        const auto tune = GameAudio::MakeWhole("BGM/BG09", rate);
        const auto coin = GameAudio::Make("Sound/coin", rate);
        const auto knock = GameAudio::Make("Sound/rotateTrunk", rate);
        const auto thud = GameAudio::Make("Sound/hitTrunk", rate);
        SoftwareMixer mixer(rate, 2);
        // Every sound starts a few milliseconds before the tune's loudest sample, so that the
        // peaks of all of them land together.
        const std::size_t at = LoudestFrame(*tune);
        const std::size_t lead = static_cast<std::size_t>(0.004 * rate);
        std::vector<Command> batch = {Command::Add(1, {tune, 1.0f, 1.0, true, false, at > lead ? at - lead : 0})};
        for (int k = 1; k <= 7; ++k)
            batch.push_back(Command::Add(static_cast<engine::VoiceId>(1 + k), {coin, 1.0f / static_cast<float>(k)}));
        batch.push_back(Command::Add(20, {knock, 1.0f}));
        batch.push_back(Command::Add(21, {thud, 1.0f}));
        mixer.Submit(batch);
        std::vector<std::int16_t> out(2 * static_cast<std::size_t>(rate));
        mixer.Render(out.data(), static_cast<std::size_t>(rate));
        const float in = mixer.peakIn(), peak = mixer.peakOut();
        std::printf("%d Hz: the burst sums to a peak of %.3f (%+.1f dBFS); out of the limiter %.3f (%+.1f dBFS)\n",
                    rate, in, 20.0 * std::log10(in), peak, 20.0 * std::log10(peak));
        EXPECT_GT(in, 1.0f) << "a burst that would clip without the limiter";
        EXPECT_LE(peak, SoftwareMixer::kCeiling);
        for (std::int16_t v : out) ASSERT_LT(std::abs(static_cast<int>(v)), 32767);
    }
}

TEST(GameMix, AMapTuneAlonePassesTheLimiterUntouched) {
    const auto tune = GameAudio::MakeWhole("BGM/BG01");
    SoftwareMixer mixer(GameAudio::kRate, 2);
    std::vector<Command> batch = {Command::Add(1, {tune, 1.0f, 1.0, true})};
    mixer.Submit(batch);
    const std::size_t lag = mixer.latencyFrames();
    const std::size_t frames = tune->samples();
    std::vector<std::int16_t> out(2 * (frames + lag));
    mixer.Render(out.data(), frames + lag);
    const auto d = tune->int16Data();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < d.size(); ++i)
        if (out[i + 2 * lag] != d[i]) ++changed;
    EXPECT_EQ(changed, 0u);
    EXPECT_LT(mixer.peakIn(), SoftwareMixer::kCeiling);
}

}  // namespace
}  // namespace loglark_content
