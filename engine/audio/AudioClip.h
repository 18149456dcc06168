#pragma once
// A sound: interleaved PCM samples (32-bit float or 16-bit integer) with a sample rate and a
// channel count. Made in code (procedural sounds) or read from a WAV file, and registered as a
// resource under the game's paths.
//
//   AudioClip::Register("Sound/coin", AudioClip::Create("coin", 44100, 1, std::move(samples)));
//   AudioClip::RegisterWav("Sound/click", "content/click.wav");   // read on first Load
//   auto clip = Resources::Load<AudioClip>("Sound/coin");

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class SampleFormat { Float32, Int16 };

class AudioClip {
public:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;

    // Throws AudioError when the rate is not 1..768000, the channels not 1..8, the sample count
    // not a whole number of frames, or a float sample is not finite.
    AudioClip(std::string name, int frequency, int channels, Samples samples);

    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<float> samples);
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<std::int16_t> samples);
    // Reads a 16-bit PCM WAV file (WavReader); the clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

    // Registers a clip as the resource `path`.
    static void Register(std::string path, std::shared_ptr<AudioClip> clip);
    // Registers a WAV file as the resource `path`, read when first loaded (an AudioError then
    // names the file).
    static void RegisterWav(std::string path, std::filesystem::path file);

    const std::string& name() const { return mName; }
    // Samples per second and per channel.
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    // Frames: samples per channel.
    std::size_t samples() const { return mFrames; }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(mFrames) / mFrequency; }

    SampleFormat format() const;
    // The samples as stored; the span of the other format is empty.
    std::span<const float> floatData() const;
    std::span<const std::int16_t> int16Data() const;
    // Interleaved samples from frame `offsetFrames` on, as floats in -1..1; false (and `out`
    // untouched) when they do not fit in the clip.
    bool GetData(std::span<float> out, std::size_t offsetFrames) const;

private:
    std::string mName;
    int mFrequency;
    int mChannels;
    std::size_t mFrames = 0;
    Samples mSamples;
};

}  // namespace engine
