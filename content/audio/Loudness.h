#pragma once
// Loudness: a K-weighted loudness meter after the ITU-R BS.1770 recipe (the K filter, mean
// square over 400 ms blocks, the channels summed, -0.691 dB), in LUFS; differences are LU.
//
// A phone's speaker plays little below a few hundred hertz, so the balance of the game's sounds
// is judged through a stand-in for one: a 500 Hz high-pass (second-order Butterworth) before
// the meter.
//
//   const double music = Loudness::Integrated(*tune, Loudness::PhoneSpeaker);
//   const double knock = Loudness::MomentaryMax(*knockClip, Loudness::PhoneSpeaker);
//   // knock - music: how far the knock sits above (or under) the music, in LU

#include <span>
#include <vector>

namespace engine {
class AudioClip;
}

namespace loglark_content {

class Loudness {
public:
    enum Speaker { Full, PhoneSpeaker };
    static constexpr double kPhoneHighPassHz = 500.0;

    // Integrated loudness with the absolute (-70 LUFS) and relative (-10 LU) gates: the level of
    // a long sound such as a tune.
    static double Integrated(const engine::AudioClip& clip, Speaker speaker = Full);
    static double Integrated(std::span<const float> interleaved, int channels, int rate, Speaker speaker = Full);
    // The loudest 400 ms window (slid in 10 ms steps; the sound is followed by silence): the
    // level at which a short effect is heard.
    static double MomentaryMax(const engine::AudioClip& clip, Speaker speaker = Full);
    static double MomentaryMax(std::span<const float> interleaved, int channels, int rate, Speaker speaker = Full);
    // The loudest window of `seconds` (slid in 10 ms steps): 3 s is the standard's short-term
    // loudness (the loudest passage of a tune), 50 ms how loud a click strikes.
    static double MaxOver(std::span<const float> interleaved, int channels, int rate, double seconds,
                          Speaker speaker = Full);

    // Silence, or nothing to measure.
    static constexpr double kSilence = -200.0;
};

}  // namespace loglark_content
