// Converting a clip to a device's rate: the copy is the same sound at the new rate, and a loop
// stays a loop, its last samples leading into its first as in continuous playback.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Resampler.h"

namespace {

using namespace engine;

// Whole cycles of a few partials in one loop of `seconds` at `rate`: the same loop sampled at
// any other rate is known exactly.
double Partials(double t) {
    return 0.4 * std::sin(2.0 * std::numbers::pi * 220.0 * t) +
           0.25 * std::sin(2.0 * std::numbers::pi * 1320.0 * t + 1.0) +
           0.1 * std::sin(2.0 * std::numbers::pi * 5500.0 * t + 2.0);
}

std::shared_ptr<const AudioClip> Loop(int rate, double seconds) {
    const auto n = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<std::int16_t> s(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = Partials(static_cast<double>(i) / rate);
        s[2 * i] = static_cast<std::int16_t>(std::lround(v * 32767.0));
        s[2 * i + 1] = static_cast<std::int16_t>(std::lround(-v * 32767.0));
    }
    return AudioClip::Create("loop", rate, 2, std::move(s));
}

TEST(Resampler, LoopsStaySeamlessAtTheDevicesRate) {
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{48000, 44100}, Case{44100, 48000}, Case{22050, 48000}, Case{48000, 22050}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        const auto clip = Loop(c.from, 0.5);  // 110, 660 and 2750 cycles: whole at every rate
        const auto out = Resampler::Convert(clip, c.to);
        ASSERT_EQ(out->frequency(), c.to);
        ASSERT_EQ(out->channels(), 2);
        ASSERT_EQ(out->samples(), static_cast<std::size_t>(c.to / 2)) << "the same length, to the frame";
        const auto d = out->int16Data();
        const std::size_t m = out->samples();
        // The worst error anywhere, and at the seam (the first and last 2 ms), against the tone
        // sampled at the new rate. Above the new Nyquist limit a partial is filtered out.
        const double keep = c.to / 2.0 * 0.9;
        auto ideal = [&](double t) {
            double v = 0.4 * std::sin(2.0 * std::numbers::pi * 220.0 * t);
            if (1320.0 < keep) v += 0.25 * std::sin(2.0 * std::numbers::pi * 1320.0 * t + 1.0);
            if (5500.0 < keep) v += 0.1 * std::sin(2.0 * std::numbers::pi * 5500.0 * t + 2.0);
            return v;
        };
        const std::size_t edge = static_cast<std::size_t>(0.002 * c.to);
        double worst = 0.0, seam = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            const double want = ideal(static_cast<double>(i) / c.to);
            const double e = std::max(std::abs(d[2 * i] / 32767.0 - want), std::abs(d[2 * i + 1] / 32767.0 + want));
            worst = std::max(worst, e);
            if (i < edge || i + edge >= m) seam = std::max(seam, e);
        }
        EXPECT_LT(worst, 2e-3);
        EXPECT_LT(seam, 2e-3) << "the loop's ends are off";
    }
}

TEST(Resampler, KeepsNameAndFormatFoldsChannelsAndLeavesAClipAtTheRightRateAlone) {
    const auto mono = AudioClip::Create("click", 8000, 1, std::vector<float>(800, 0.25f));
    const auto same = Resampler::Convert(mono, 8000);
    EXPECT_EQ(same, mono) << "nothing to do, no copy";
    const int before = Resampler::conversionsOnThisThread();
    const auto up = Resampler::Convert(mono, 16000);
    EXPECT_EQ(Resampler::conversionsOnThisThread(), before + 1);
    EXPECT_EQ(up->name(), "click");
    EXPECT_EQ(up->format(), SampleFormat::Float32);
    EXPECT_EQ(up->channels(), 1);
    EXPECT_EQ(up->samples(), 1600u);
    EXPECT_NEAR(up->floatData()[800], 0.25f, 1e-3f);

    // Four channels to two: the even ones make the left, the odd ones the right.
    std::vector<std::int16_t> quad;
    for (int i = 0; i < 100; ++i)
        for (std::int16_t v : {1000, 3000, 2000, 5000}) quad.push_back(v);
    const auto q = Resampler::Convert(AudioClip::Create("quad", 8000, 4, std::move(quad)), 8000);
    ASSERT_EQ(q->channels(), 2);
    EXPECT_EQ(q->int16Data()[0], 1500);
    EXPECT_EQ(q->int16Data()[1], 4000);

    EXPECT_THROW(Resampler::Convert(AudioClip::CreatePending("later"), 8000), AudioError);
    EXPECT_THROW(Resampler::Convert(mono, 0), AudioError);
}

}  // namespace
