#pragma once
// AudioBuffer: stereo float samples being made. A loop buffer is one period of a repeating
// sound: whatever is written past its end folds back onto its start, so the last sample leads
// into the first as if the loop had been played twice.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace loglark_content {

class AudioBuffer {
public:
    AudioBuffer(int rate, std::size_t frames, bool loop);

    int rate() const { return mRate; }
    std::size_t frames() const { return mLeft.size(); }
    bool loop() const { return mLoop; }
    double seconds() const { return static_cast<double>(frames()) / mRate; }

    float* left() { return mLeft.data(); }
    float* right() { return mRight.data(); }
    const float* left() const { return mLeft.data(); }
    const float* right() const { return mRight.data(); }

    // Adds a mono sound starting at `frame`, placed by `pan` (-1 left .. 1 right, equal power).
    void AddMono(std::ptrdiff_t frame, const std::vector<float>& sound, float gain, float pan);
    void Add(std::ptrdiff_t frame, float l, float r);
    // Adds another buffer of the same rate from its first frame on.
    void Mix(const AudioBuffer& other, float gain);

    float Peak() const;
    float Rms() const;
    void Scale(float gain);
    // Gentle saturation above `threshold` (keeps peaks round instead of clipping them).
    void SoftLimit(float threshold);
    // Scales to the peak given.
    void Normalize(float peak);
    // Raised-cosine fades at the ends of a one-shot, so that it starts and ends at silence.
    void FadeEdges(double inSeconds, double outSeconds);
    // Cuts a one-shot after its last sample louder than `floor`, keeping `padSeconds`.
    void TrimTail(float floor, double padSeconds);
    // Cuts it, or pads it with silence, to `frames`.
    void Resize(std::size_t frames);

    // 16-bit interleaved samples, 1 (the two sides mixed) or 2 channels.
    std::vector<std::int16_t> ToInt16(int channels) const;
    std::shared_ptr<engine::AudioClip> ToClip(const std::string& name, int channels) const;

private:
    int mRate;
    bool mLoop;
    std::vector<float> mLeft;
    std::vector<float> mRight;
};

}  // namespace loglark_content
