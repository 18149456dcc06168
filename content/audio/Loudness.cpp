#include "content/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace loglark_content {

namespace {

// Direct form I in double precision: meters must not add their own noise.
struct Filter {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K filter, worked out for any rate (the standard gives them at 48 kHz).
Filter KShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Filter f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Filter HighPass(double rate, double f0, double q) {
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Filter f;
    f.b0 = 1.0 / a0;
    f.b1 = -2.0 / a0;
    f.b2 = 1.0 / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

double Lufs(double meanSquareSum) {
    return meanSquareSum > 0.0 ? -0.691 + 10.0 * std::log10(meanSquareSum) : Loudness::kSilence;
}

// Mean square of each block of `block` frames starting every `hop` frames (summed over
// speakers); with `pastTheEnd` the sound is followed by silence so that a short one fills a block.
std::vector<double> Blocks(const std::vector<std::vector<double>>& sq, std::size_t block, std::size_t hop,
                           bool pastTheEnd) {
    const std::size_t n = sq.empty() ? 0 : sq[0].size();
    std::vector<double> out;
    if (n == 0) return out;
    // Running sums over both speakers.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double s = 0.0;
        for (const auto& ch : sq) s += ch[i];
        prefix[i + 1] = prefix[i] + s;
    }
    const std::size_t lastStart = pastTheEnd ? n - 1 : (n >= block ? n - block : 0);
    for (std::size_t start = 0; start <= lastStart; start += hop) {
        const std::size_t end = std::min(n, start + block);
        out.push_back((prefix[end] - prefix[start]) / static_cast<double>(block));
    }
    return out;
}

// The channels as heard on two speakers (a mono sound plays on both; channels past two are not
// heard), K-weighted and squared: one vector of squared samples per speaker.
std::vector<std::vector<double>> WeightedSquares(std::span<const float> data, std::size_t channels, double rate,
                                                 Loudness::Speaker speaker) {
    const std::size_t frames = channels ? data.size() / channels : 0;
    std::vector<std::vector<double>> out;
    // Two speakers: a mono clip plays on both, more channels than two are not heard here.
    for (std::size_t side = 0; side < 2; ++side) {
        const std::size_t ch = std::min(side, channels - 1);
        Filter shelf = KShelf(rate);
        Filter rlb = HighPass(rate, 38.13547087602444, 0.5003270373238773);
        Filter phone = HighPass(rate, Loudness::kPhoneHighPassHz, std::numbers::sqrt2 / 2.0);
        std::vector<double> sq(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            double x = data[i * channels + ch];
            if (speaker == Loudness::PhoneSpeaker) x = phone.Process(x);
            x = rlb.Process(shelf.Process(x));
            sq[i] = x * x;
        }
        out.push_back(std::move(sq));
    }
    return out;
}

std::vector<float> Interleaved(const engine::AudioClip& clip) {
    std::vector<float> data(clip.samples() * static_cast<std::size_t>(clip.channels()));
    if (!data.empty()) clip.GetData(data, 0);
    return data;
}

}  // namespace

double Loudness::Integrated(const engine::AudioClip& clip, Speaker speaker) {
    return Integrated(Interleaved(clip), clip.channels(), clip.frequency(), speaker);
}

double Loudness::MomentaryMax(const engine::AudioClip& clip, Speaker speaker) {
    return MomentaryMax(Interleaved(clip), clip.channels(), clip.frequency(), speaker);
}

double Loudness::Integrated(std::span<const float> data, int channels, int rate_, Speaker speaker) {
    if (channels < 1 || rate_ < 10) return kSilence;
    const auto rate = static_cast<std::size_t>(rate_);
    const std::vector<double> blocks = Blocks(WeightedSquares(data, static_cast<std::size_t>(channels), rate_, speaker),
                                              rate * 4 / 10, rate / 10, false);
    auto gatedMean = [&](double gate) {
        double sum = 0.0;
        std::size_t n = 0;
        for (double b : blocks)
            if (Lufs(b) > gate) {
                sum += b;
                ++n;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return kSilence;
    return Lufs(gatedMean(Lufs(ungated) - 10.0));
}

double Loudness::MomentaryMax(std::span<const float> data, int channels, int rate_, Speaker speaker) {
    return MaxOver(data, channels, rate_, 0.4, speaker);
}

double Loudness::MaxOver(std::span<const float> data, int channels, int rate_, double seconds, Speaker speaker) {
    if (channels < 1 || rate_ < 10 || !(seconds > 0.0)) return kSilence;
    const auto rate = static_cast<std::size_t>(rate_);
    const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * rate_)));
    const std::vector<double> blocks = Blocks(WeightedSquares(data, static_cast<std::size_t>(channels), rate_, speaker),
                                              block, std::max<std::size_t>(1, rate / 100), true);
    double best = 0.0;
    for (double b : blocks) best = std::max(best, b);
    return Lufs(best);
}

}  // namespace loglark_content
