/*
 * Builds a sound by adding samples into two float channels of equal length, then shapes the result
 * and turns it into a 16-bit clip. The loop flag matters only to Add and AddMono, which wrap a
 * position round the buffer or drop what lies outside it. The level and edge methods work in place
 * on whatever has been written so far, so they belong after the mixing. ToClip ends the path
 * through ToInt16, which clips what is still beyond full scale.
 */
#include "content/audio/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace loglark_content {

AudioBuffer::AudioBuffer(int rate, std::size_t frames, bool loop)
    : mRate(rate), mLoop(loop), mLeft(frames, 0.0f), mRight(frames, 0.0f) {}

void AudioBuffer::Add(std::ptrdiff_t frame, float l, float r) {
    const auto n = static_cast<std::ptrdiff_t>(frames());
    // Also keeps the remainder below from dividing by zero.
    if (n == 0) return;
    if (mLoop) {
        frame %= n;
        // The remainder keeps the sign of a negative frame: in a loop of 100 frames, -1 stays -1
        // and becomes 99 here, while 250 has already become 50.
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    mLeft[static_cast<std::size_t>(frame)] += l;
    mRight[static_cast<std::size_t>(frame)] += r;
}

void AudioBuffer::AddMono(std::ptrdiff_t frame, const std::vector<float>& sound, float gain, float pan) {
    // Maps pan -1..1 to an angle of 0..pi/2. In the centre cosine and sine are both 0.707, which
    // the factor of root 2 brings back to 1, so a centred sound keeps its gain on each side; hard
    // left gives 1.414 and 0.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float gl = gain * static_cast<float>(std::cos(angle)) * std::numbers::sqrt2_v<float>;
    const float gr = gain * static_cast<float>(std::sin(angle)) * std::numbers::sqrt2_v<float>;
    const auto n = static_cast<std::ptrdiff_t>(frames());
    if (n == 0) return;
    // In runs that do not cross the buffer's end (a loop wraps, a one-shot stops).
    std::size_t i = 0;
    std::ptrdiff_t f = frame;
    if (mLoop) {
        f %= n;
        if (f < 0) f += n;
    } else if (f < 0) {
        // A one-shot sound that begins before the buffer loses its head: at frame -3 it enters
        // with its sample 3 at frame 0.
        i = static_cast<std::size_t>(-f);
        f = 0;
    }
    while (i < sound.size()) {
        const std::size_t run = std::min(sound.size() - i, static_cast<std::size_t>(n - f));
        float* l = mLeft.data() + f;
        float* r = mRight.data() + f;
        const float* s = sound.data() + i;
        for (std::size_t k = 0; k < run; ++k) {
            l[k] += s[k] * gl;
            r[k] += s[k] * gr;
        }
        i += run;
        if (!mLoop) break;
        // The next run of a loop starts at the top: with 100 frames, 130 samples placed at frame
        // 90 go in as runs of 10, 100 and 20.
        f = 0;
    }
}

void AudioBuffer::Mix(const AudioBuffer& other, float gain) {
    // Only frames both buffers have are mixed; a longer `other` loses its tail, even when this one
    // is a loop.
    const std::size_t n = std::min(frames(), other.frames());
    for (std::size_t i = 0; i < n; ++i) {
        mLeft[i] += other.mLeft[i] * gain;
        mRight[i] += other.mRight[i] * gain;
    }
}

float AudioBuffer::Peak() const {
    float p = 0.0f;
    for (std::size_t i = 0; i < frames(); ++i) p = std::max({p, std::abs(mLeft[i]), std::abs(mRight[i])});
    return p;
}

float AudioBuffer::Rms() const {
    if (frames() == 0) return 0.0f;
    // Summed in double, so that small squares are not lost against a large running total.
    double sum = 0.0;
    for (std::size_t i = 0; i < frames(); ++i) sum += mLeft[i] * mLeft[i] + mRight[i] * mRight[i];
    return static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(frames()))));
}

void AudioBuffer::Scale(float gain) {
    for (float& s : mLeft) s *= gain;
    for (float& s : mRight) s *= gain;
}

void AudioBuffer::SoftLimit(float threshold) {
    const float room = 1.0f - threshold;
    auto shape = [&](float& s) {
        const float a = std::abs(s);
        if (a <= threshold) return;
        // With a threshold of 0.8, a sample of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.952. The
        // curve leaves the threshold with slope 1, so there is no kink, and it levels off at full
        // scale.
        s = std::copysign(threshold + room * std::tanh((a - threshold) / room), s);
    };
    for (float& s : mLeft) shape(s);
    for (float& s : mRight) shape(s);
}

void AudioBuffer::Normalize(float peak) {
    const float p = Peak();
    // Silence is left alone, as it has no peak to divide by.
    if (p > 0.0f) Scale(peak / p);
}

void AudioBuffer::FadeEdges(double inSeconds, double outSeconds) {
    const std::size_t n = frames();
    // Each fade is cut to the buffer's length; in a short buffer the two overlap and their gains
    // multiply.
    const std::size_t in = std::min(n, static_cast<std::size_t>(inSeconds * mRate));
    const std::size_t out = std::min(n, static_cast<std::size_t>(outSeconds * mRate));
    for (std::size_t i = 0; i < in; ++i) {
        const float g = 0.5f - 0.5f * static_cast<float>(std::cos(std::numbers::pi * static_cast<double>(i) / in));
        mLeft[i] *= g;
        mRight[i] *= g;
    }
    for (std::size_t i = 0; i < out; ++i) {
        // Reaches exactly 0 on the last sample.
        const double x = static_cast<double>(i) / static_cast<double>(out > 1 ? out - 1 : 1);
        const float g = 0.5f + 0.5f * static_cast<float>(std::cos(std::numbers::pi * x));
        mLeft[n - out + i] *= g;
        mRight[n - out + i] *= g;
    }
}

void AudioBuffer::TrimTail(float floor, double padSeconds) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < frames(); ++i)
        if (std::abs(mLeft[i]) > floor || std::abs(mRight[i]) > floor) last = i;
    // One frame past the last loud one, plus the pad: last = 999 with 0.01 s at 48000 keeps 1480.
    // A buffer quiet throughout keeps its first frame and the pad, an empty one stays empty.
    const std::size_t keep = std::min(frames(), last + 1 + static_cast<std::size_t>(padSeconds * mRate));
    mLeft.resize(keep);
    mRight.resize(keep);
}

void AudioBuffer::Resize(std::size_t frames) {
    mLeft.resize(frames, 0.0f);
    mRight.resize(frames, 0.0f);
}

std::vector<std::int16_t> AudioBuffer::ToInt16(int channels) const {
    auto q = [](float v) {
        // Clamped before scaling, since a larger value would not fit 16 bits. Both signs scale by
        // 32767, so -1 gives -32767.
        const float c = std::clamp(v, -1.0f, 1.0f);
        return static_cast<std::int16_t>(std::lround(c * 32767.0f));
    };
    std::vector<std::int16_t> out;
    out.reserve(frames() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames(); ++i) {
        if (channels == 1) {
            out.push_back(q(0.5f * (mLeft[i] + mRight[i])));
        } else {
            out.push_back(q(mLeft[i]));
            out.push_back(q(mRight[i]));
        }
    }
    return out;
}

std::shared_ptr<engine::AudioClip> AudioBuffer::ToClip(const std::string& name, int channels) const {
    return engine::AudioClip::Create(name, mRate, channels, ToInt16(channels));
}

}  // namespace loglark_content
