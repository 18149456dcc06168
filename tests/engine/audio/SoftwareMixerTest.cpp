// The mixer as the audio thread runs it, sample by sample: clips played as they are, loops that
// wrap on the sample at any rate, fades instead of clicks, and a limiter that never lets the
// sum clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

namespace {

using namespace engine;
using Command = SoftwareMixer::Command;

// A loop with no pattern a seam could hide in: noise-like, 16-bit, `channels` channels.
std::shared_ptr<AudioClip> Noise(int rate, std::size_t frames, int channels, float level = 0.5f) {
    std::vector<std::int16_t> s(frames * static_cast<std::size_t>(channels));
    std::uint32_t x = 12345u;
    for (auto& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<std::int16_t>((static_cast<double>(x >> 16) / 32768.0 - 1.0) * level * 32767.0);
    }
    return AudioClip::Create("noise", rate, channels, std::move(s));
}

std::shared_ptr<AudioClip> Sine(int rate, double seconds, double hz, float level) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return AudioClip::Create("sine", rate, 1, std::move(s));
}

void Submit(SoftwareMixer& m, std::vector<Command> commands) { m.Submit(commands); }

std::vector<float> Render(SoftwareMixer& m, std::size_t frames) {
    std::vector<float> out(frames * static_cast<std::size_t>(m.channels()));
    m.Render(out.data(), frames);
    return out;
}

float LargestStep(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    float step = 0.0f;
    for (std::size_t f = std::max<std::size_t>(from, 1); f < to; ++f)
        step = std::max(step, std::abs(stereo[2 * f] - stereo[2 * (f - 1)]));
    return step;
}

class SoftwareMixerAtRate : public testing::TestWithParam<int> {};

// A loop of a length that fits no block, rendered over several turns: every output sample is
// the clip's own, in order, round and round (the limiter only delays it: nothing here is loud).
TEST_P(SoftwareMixerAtRate, LoopsWrapOnTheSampleAndClipsPlayAsStored) {
    const int rate = GetParam();
    SoftwareMixer m(rate, 2);
    const std::size_t n = static_cast<std::size_t>(rate / 7) + 13;
    const auto stereo = Noise(rate, n, 2);
    const auto mono = Noise(rate, n / 3, 1, 0.3f);
    Submit(m, {Command::Add(1, {stereo, 1.0f, 1.0, true})});
    const std::size_t lag = m.latencyFrames();
    const std::size_t total = 3 * n + n / 2;
    std::vector<std::int16_t> out(2 * (total + lag));
    m.Render(out.data(), total + lag);
    const auto d = stereo->int16Data();
    std::size_t wrong = 0;
    for (std::size_t t = 0; t < total; ++t)
        for (std::size_t c = 0; c < 2; ++c)
            if (out[2 * (t + lag) + c] != d[2 * (t % n) + c]) ++wrong;
    EXPECT_EQ(wrong, 0u) << "samples off around the loop at " << rate << " Hz";

    // A mono clip sounds the same on both sides.
    SoftwareMixer m2(rate, 2);
    Submit(m2, {Command::Add(2, {mono, 1.0f})});
    const auto o = Render(m2, mono->samples() + lag);
    for (std::size_t t = 0; t < mono->samples(); ++t) {
        ASSERT_EQ(o[2 * (t + lag)], o[2 * (t + lag) + 1]);
        ASSERT_NEAR(o[2 * (t + lag)], mono->int16Data()[t] / 32768.0f, 1e-6f);
    }
    EXPECT_FALSE(m2.Has(2)) << "a one-shot lets go at its end";
}

INSTANTIATE_TEST_SUITE_P(Rates, SoftwareMixerAtRate, testing::Values(44100, 48000));

// Stopping a tone at full level: the old way (cutting it) jumped from its sample to 0 at once;
// here the level runs down over a few milliseconds, never faster than the tone itself moves.
TEST(SoftwareMixer, StopPauseAndSeekFadeInsteadOfClicking) {
    const int rate = 48000;
    SoftwareMixer m(rate, 2);
    const auto tone = Sine(rate, 2.0, 440.0, 0.85f);
    Submit(m, {Command::Add(1, {tone, 1.0f, 1.0, true})});
    const std::size_t lag = m.latencyFrames();
    const std::size_t fade = static_cast<std::size_t>(SoftwareMixer::kFadeSeconds * rate);
    const auto before = Render(m, 1000);
    const float toneStep = LargestStep(before, lag + 1, 1000);
    Submit(m, {Command::Stop(1)});
    EXPECT_TRUE(m.Has(1)) << "still fading";
    const auto after = Render(m, fade + lag + 100);
    // The envelope falls by 1/fade a frame: after k frames no sample is above (1 - k/fade).
    for (std::size_t k = 0; k < fade; ++k)
        ASSERT_LE(std::abs(after[2 * (k + lag)]), 0.85f * (1.0f - static_cast<float>(k) / fade) + 1e-4f) << k;
    for (std::size_t k = fade + lag; k < after.size() / 2; ++k) ASSERT_EQ(after[2 * k], 0.0f) << k;
    std::vector<float> joined = before;
    joined.insert(joined.end(), after.begin(), after.end());
    EXPECT_LE(LargestStep(joined, 1000 - 10, joined.size() / 2), toneStep * 1.01f) << "no jump where it stopped";
    EXPECT_FALSE(m.Has(1));

    // Pause and resume: down to silence and back, held where it was; a seek goes out and in.
    Submit(m, {Command::Add(2, {tone, 1.0f, 1.0, true})});
    const auto playing = Render(m, 800);
    Submit(m, {Command::Pause(2)});
    const auto pausing = Render(m, fade + lag + 400);
    EXPECT_EQ(pausing[pausing.size() - 2], 0.0f);
    Submit(m, {Command::Resume(2)});
    const auto resumed = Render(m, 800);
    Submit(m, {Command::Seek(2, 30000)});
    const auto seeked = Render(m, 3 * fade + lag);
    std::vector<float> all = playing;
    for (const auto* part : {&pausing, &resumed, &seeked}) all.insert(all.end(), part->begin(), part->end());
    EXPECT_LE(LargestStep(all, lag + 1, all.size() / 2), toneStep * 1.01f);
    EXPECT_TRUE(m.Has(2));
}

TEST(SoftwareMixer, AVolumeJumpIsARampAndAMutedVoiceKeepsItsPlace) {
    const int rate = 48000;
    SoftwareMixer m(rate, 2);
    const auto dc = AudioClip::Create("dc", rate, 1, std::vector<float>(static_cast<std::size_t>(rate), 0.5f));
    Submit(m, {Command::Add(1, {dc, 1.0f})});
    (void)Render(m, 500);
    Submit(m, {Command::Volume(1, 0.0f)});
    const auto down = Render(m, 1000);
    const std::size_t lag = m.latencyFrames();
    EXPECT_NEAR(down[2 * lag], 0.5f, 0.01f);
    EXPECT_LE(LargestStep(down, 0, 1000), 0.5f / (SoftwareMixer::kFadeSeconds * rate) + 1e-5f);
    EXPECT_EQ(down.back(), 0.0f);
    EXPECT_TRUE(m.Has(1)) << "muted, it plays on silently";
}

// Far more than the output can take: a loud tone and a pile of the same burst on top. What
// comes out never passes the ceiling; quiet parts pass untouched.
TEST(SoftwareMixer, TheLimiterKeepsAPileOfSoundsUnderTheCeiling) {
    const int rate = 48000;
    SoftwareMixer m(rate, 2);
    const auto music = Sine(rate, 3.0, 220.0, 0.85f);
    const auto burst = Sine(rate, 0.3, 1300.0, 0.8f);
    std::vector<Command> batch = {Command::Add(1, {music, 1.0f, 1.0, true})};
    for (VoiceId id = 2; id < 10; ++id) batch.push_back(Command::Add(id, {burst, 1.0f / static_cast<float>(id - 1)}));
    m.Submit(batch);
    std::vector<std::int16_t> out(2 * rate);
    m.Render(out.data(), static_cast<std::size_t>(rate));
    EXPECT_GT(m.peakIn(), 1.5f) << "the sum would clip";
    EXPECT_LE(m.peakOut(), SoftwareMixer::kCeiling);
    EXPECT_GT(m.peakOut(), SoftwareMixer::kCeiling * 0.95f) << "limited, not turned down";
    const auto ceiling = static_cast<int>(std::lround(SoftwareMixer::kCeiling * 32768.0f));
    for (std::int16_t v : out) ASSERT_LE(std::abs(static_cast<int>(v)), ceiling);

    // Once the pile has passed and the gain has come back, the tone alone is untouched.
    SoftwareMixer quiet(rate, 2);
    const auto soft = Sine(rate, 1.0, 220.0, 0.85f);
    Submit(quiet, {Command::Add(1, {soft, 1.0f})});
    const auto o = Render(quiet, static_cast<std::size_t>(rate) / 2);
    const std::size_t lag = quiet.latencyFrames();
    for (std::size_t t = 0; t + lag < o.size() / 2; ++t) ASSERT_EQ(o[2 * (t + lag)], soft->floatData()[t]) << t;
    EXPECT_LE(quiet.peakOut(), 0.85f);
}

TEST(SoftwareMixer, TheAudioThreadLetsGoOfNoClipItself) {
    SoftwareMixer m(8000, 1);
    auto clip = Sine(8000, 0.01, 440.0, 0.5f);
    std::weak_ptr<const AudioClip> watch = clip;
    Submit(m, {Command::Add(1, {clip, 1.0f})});
    clip.reset();
    (void)Render(m, 400);
    EXPECT_FALSE(m.Has(1)) << "played out";
    EXPECT_FALSE(watch.expired()) << "held until the controlling thread collects it";
    m.Collect();
    EXPECT_TRUE(watch.expired());
}

TEST(SoftwareMixer, CommandsOnVoicesItDoesNotHaveDoNothingAndPitchPlaysFaster) {
    SoftwareMixer m(8000, 2);
    const auto clip = Sine(8000, 1.0, 100.0, 0.5f);
    Submit(m, {Command::Stop(7), Command::Volume(7, 0.5f), Command::Seek(7, 10), Command::Add(1, {clip, 1.0f, 2.0})});
    EXPECT_EQ(m.voices(), 1);
    (void)Render(m, 3900);
    EXPECT_TRUE(m.Has(1));
    (void)Render(m, 200);
    EXPECT_FALSE(m.Has(1)) << "a second of clip at twice the speed lasts half a second";
}

}  // namespace
