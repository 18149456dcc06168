// The loudness meter against the figures of its recipe, and the phone speaker's stand-in.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "content/audio/Loudness.h"
#include "engine/audio/AudioClip.h"

namespace loglark_content {
namespace {

std::shared_ptr<engine::AudioClip> Sine(double hz, double amplitude, double seconds, int channels, int rate = 48000,
                                        bool leftOnly = false) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> s(frames * static_cast<std::size_t>(channels), 0.0f);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            if (!leftOnly || c == 0)
                s[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = static_cast<float>(
                    amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return engine::AudioClip::Create("sine", rate, channels, std::move(s));
}

TEST(Loudness, ReadsTheReferenceTonesAsTheRecipeSays) {
    struct Case {
        const char* what;
        std::shared_ptr<engine::AudioClip> clip;
        double expected;
    };
    const std::vector<Case> cases = {
        // A full-scale 1 kHz tone on one of two speakers reads -3.01 LUFS (the recipe's own
        // check); on both, 0; a mono clip plays on both.
        {"1 kHz on the left", Sine(997, 1.0, 3.0, 2, 48000, true), -3.01},
        {"1 kHz on both", Sine(997, 1.0, 3.0, 2), 0.0},
        {"1 kHz mono", Sine(997, 1.0, 3.0, 1), 0.0},
        {"1 kHz mono at -20 dB", Sine(997, 0.1, 3.0, 1), -20.0},
        {"1 kHz mono at 44.1 kHz", Sine(997, 1.0, 3.0, 1, 44100), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Loudness::Integrated(*c.clip), c.expected, 0.1) << c.what;
        EXPECT_NEAR(Loudness::MomentaryMax(*c.clip), c.expected, 0.1) << c.what;
    }
}

TEST(Loudness, ThePhoneSpeakerLosesTheBassAndKeepsTheMiddle) {
    // Second-order high-pass at 500 Hz: -0.26 dB at 1 kHz, -3 dB at 500 Hz, -28 dB at 100 Hz
    // (the K filter's own slope at 100 Hz is a few tenths of a decibel).
    const auto at = [](double hz) {
        const auto clip = Sine(hz, 0.5, 3.0, 1);
        return Loudness::Integrated(*clip, Loudness::PhoneSpeaker) - Loudness::Integrated(*clip);
    };
    EXPECT_NEAR(at(1000), -0.26, 0.1);
    EXPECT_NEAR(at(500), -3.01, 0.1);
    EXPECT_NEAR(at(100), -28.0, 0.3);
}

TEST(Loudness, AShortSoundIsMeasuredOverItsLoudestWindowAndSilenceReadsAsSuch) {
    // 100 ms of tone in 2 s: the integrated level gates the silence out, the loudest 400 ms
    // window holds the whole tone and a quarter of the level (-6 LU).
    std::vector<float> s(96000, 0.0f);
    for (std::size_t i = 48000; i < 52800; ++i)
        s[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 997.0 * static_cast<double>(i) / 48000.0));
    // Over windows of 50 ms it reads as the tone itself; over 3 s, 15 LU under it.
    EXPECT_NEAR(Loudness::MaxOver(s, 1, 48000, 0.05), 0.0, 0.1);
    EXPECT_NEAR(Loudness::MaxOver(s, 1, 48000, 3.0), -14.77, 0.1);
    const auto blip = engine::AudioClip::Create("blip", 48000, 1, std::move(s));
    EXPECT_NEAR(Loudness::MomentaryMax(*blip), -6.02, 0.1);
    const auto silence = engine::AudioClip::Create("quiet", 48000, 1, std::vector<float>(48000, 0.0f));
    EXPECT_EQ(Loudness::Integrated(*silence), Loudness::kSilence);
    EXPECT_EQ(Loudness::MomentaryMax(*silence), Loudness::kSilence);
}

}  // namespace
}  // namespace loglark_content
