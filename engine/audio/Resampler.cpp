/*
 * Makes a copy of a clip at another rate by weighing the input samples around each output position
 * with a windowed sinc. Convert reads all samples, folds the channels down to the number allowed,
 * filters each remaining channel and writes the result in the clip's own sample format. The sums
 * are done in double and rounded only at the end. The kernel table is built once and shared by all
 * threads, while the conversion counter is kept per thread.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

namespace engine {

namespace {

thread_local int tConversions = 0;

// Zero crossings of the sinc kept on each side, and table steps per crossing.
constexpr int kZeroCrossings = 16;
constexpr int kPhases = 512;

// The Blackman-windowed sinc, tabulated from 0 to kZeroCrossings crossings.
const std::vector<double>& KernelTable() {
    // Initialised once even when several threads convert at the same moment, and only read after
    // that.
    static const std::vector<double> table = [] {
        // Two entries more than 16 * 512 = 8192, left at zero, so a lookup just below the last
        // crossing still has a neighbour to read.
        std::vector<double> t(static_cast<std::size_t>(kZeroCrossings * kPhases + 2), 0.0);
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double x = static_cast<double>(i) / kPhases;
            if (x >= kZeroCrossings) break;
            const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * x / kZeroCrossings) +
                             0.08 * std::cos(2.0 * std::numbers::pi * x / kZeroCrossings);
            t[i] = sinc * w;
        }
        return t;
    }();
    return table;
}

// Takes the distance in crossings, uses the symmetry of the kernel and draws a straight line
// between entries: 1.2505 becomes 640.256, which lies 0.256 of the way from entry 640 to 641.
double Kernel(double x) {
    x = std::abs(x) * kPhases;
    const auto i = static_cast<std::size_t>(x);
    const std::vector<double>& t = KernelTable();
    if (i + 1 >= t.size()) return 0.0;
    const double f = x - static_cast<double>(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// One channel, periodic: `in` is one period of `n` samples; `out` gets `m` samples of it.
void ResampleChannel(const std::vector<double>& in, std::vector<double>& out, std::size_t m) {
    const std::size_t n = in.size();
    out.assign(m, 0.0);
    if (n == 0 || m == 0) return;
    // Taken from the whole frame counts and not from the rates, so that m steps cover exactly one
    // period.
    const double step = static_cast<double>(n) / static_cast<double>(m);
    // Going down in rate, the filter's cut-off follows the new Nyquist limit (no aliasing).
    const double cutoff = std::min(1.0, 1.0 / step) * 0.97;
    // A lower cut-off stretches the kernel: at step 2 it is 0.485, so 16 crossings span about 33
    // input frames on each side.
    const double reach = kZeroCrossings / cutoff;
    const auto wide = static_cast<std::ptrdiff_t>(std::ceil(reach));
    const auto sn = static_cast<std::ptrdiff_t>(n);
    for (std::size_t j = 0; j < m; ++j) {
        const double x = static_cast<double>(j) * step;
        const auto centre = static_cast<std::ptrdiff_t>(std::floor(x));
        double sum = 0.0;
        for (std::ptrdiff_t k = centre - wide + 1; k <= centre + wide; ++k) {
            const double d = x - static_cast<double>(k);
            if (std::abs(d) >= reach) continue;
            // The remainder keeps its sign in C++: with 100 frames, -1 stays -1 and becomes 99
            // below. A clip shorter than the filter wraps several times.
            std::ptrdiff_t idx = k % sn;
            if (idx < 0) idx += sn;
            sum += in[static_cast<std::size_t>(idx)] * Kernel(d * cutoff);
        }
        // The stretched kernel sums to about 1 / cutoff, so this brings the level back.
        out[j] = sum * cutoff;
    }
}

}  // namespace

std::size_t Resampler::FramesAt(std::size_t frames, int from, int to) {
    if (frames == 0 || from <= 0 || to <= 0) return 0;
    // Rounded to the nearest, and at least 1 so that a tiny clip does not vanish: 1000 frames from
    // 48000 to 44100 give 918.75, so 919.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(frames) * to / from)));
}

int Resampler::conversionsOnThisThread() { return tConversions; }

std::shared_ptr<const AudioClip> Resampler::Convert(const std::shared_ptr<const AudioClip>& clip, int rate,
                                                    int maxChannels) {
    if (!clip || !clip->isReady()) throw AudioError("resampler: the clip is not ready");
    if (rate < 1 || rate > 768000) throw AudioError("resampler: rate " + std::to_string(rate) + " is not 1..768000");
    const int inChannels = clip->channels();
    const int outChannels = std::clamp(inChannels, 1, std::max(1, maxChannels));
    if (clip->frequency() == rate && outChannels == inChannels) return clip;
    ++tConversions;

    const std::size_t n = clip->samples();
    const std::size_t m = clip->frequency() == rate ? n : FramesAt(n, clip->frequency(), rate);
    std::vector<float> all(n * static_cast<std::size_t>(inChannels));
    if (n > 0) clip->GetData(all, 0);
    // Channels folded down: with two out, the even channels make the left, the odd the right.
    std::vector<std::vector<double>> in(static_cast<std::size_t>(outChannels), std::vector<double>(n, 0.0));
    std::vector<int> counts(static_cast<std::size_t>(outChannels), 0);
    // Each output is the average of the inputs folded into it: six channels to two put 0, 2 and 4
    // in the left, each divided by 3.
    for (int c = 0; c < inChannels; ++c) ++counts[static_cast<std::size_t>(c % outChannels)];
    for (std::size_t i = 0; i < n; ++i)
        for (int c = 0; c < inChannels; ++c) {
            const auto o = static_cast<std::size_t>(c % outChannels);
            in[o][i] += all[i * static_cast<std::size_t>(inChannels) + static_cast<std::size_t>(c)] / counts[o];
        }
    std::vector<std::vector<double>> out(in.size());
    for (std::size_t c = 0; c < in.size(); ++c) {
        // With equal frame counts the samples are copied, which spares them the slight low-pass of
        // the 0.97 cut-off.
        if (m == n)
            out[c] = in[c];
        else
            ResampleChannel(in[c], out[c], m);
    }
    const auto oc = static_cast<std::size_t>(outChannels);
    if (clip->format() == SampleFormat::Float32) {
        std::vector<float> s(m * oc);
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t c = 0; c < oc; ++c) s[i * oc + c] = static_cast<float>(out[c][i]);
        return AudioClip::Create(clip->name(), rate, outChannels, std::move(s));
    }
    // Clamped after scaling, as the filter can overshoot and 1.0 itself gives 32768, one more than
    // fits.
    std::vector<std::int16_t> s(m * oc);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t c = 0; c < oc; ++c)
            s[i * oc + c] = static_cast<std::int16_t>(std::clamp(std::lround(out[c][i] * 32768.0), -32768L, 32767L));
    return AudioClip::Create(clip->name(), rate, outChannels, std::move(s));
}

}  // namespace engine
