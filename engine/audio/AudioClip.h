#pragma once
// A sound: interleaved PCM samples (32-bit float or 16-bit integer) with a sample rate and a
// channel count. Made in code (procedural sounds) or read from a WAV file, and registered as a
// resource under the game's paths.
//
//   AudioClip::Register("Sound/coin", AudioClip::Create("coin", 44100, 1, std::move(samples)));
//   AudioClip::RegisterWav("Sound/click", "content/click.wav");   // read on first Load
//   auto clip = Resources::Load<AudioClip>("Sound/coin");
//
// A long sound may be a stream instead (CreateStream: see AudioStream): it holds no samples,
// only what makes them, and a device that plays sound makes them as it plays.
//
// A clip may be handed out before its samples exist (CreatePending: a worker is still making
// it). Until Fill gives it its samples it reads as empty and isReady() is false; devices hold its
// voices silent at the start until then. Once ready a clip never changes, so any thread may
// read it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AudioStream;

enum class SampleFormat { Float32, Int16 };

class AudioClip {
public:
    using Samples = std::variant<std::vector<float>, std::vector<std::int16_t>>;

    // Throws AudioError when the rate is not 1..768000, the channels not 1..8, the sample count
    // not a whole number of frames, or a float sample is not finite.
    AudioClip(std::string name, int frequency, int channels, Samples samples);

    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels, std::vector<float> samples);
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             std::vector<std::int16_t> samples);
    // A clip whose samples another thread is making.
    static std::shared_ptr<AudioClip> CreatePending(std::string name);
    // `frames` frames of silence that hold no samples: the clip of a device that plays nothing,
    // where only the length counts. Its data reads as zeros; a mixer has nothing to play of it.
    // Throws AudioError for a rate or a channel count out of range.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, int frequency, int channels, std::size_t frames);
    // A clip that plays `stream`: Frames(frequency) frames at `frequency` (its length), none of
    // them held. Throws AudioError for a rate out of range or a stream of other than 1 or 2
    // channels.
    static std::shared_ptr<AudioClip> CreateStream(std::string name, int frequency,
                                                   std::shared_ptr<const AudioStream> stream);
    // Reads a 16-bit PCM WAV file (WavReader); the clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

    // Registers a clip as the resource `path`.
    static void Register(std::string path, std::shared_ptr<AudioClip> clip);
    // Registers a WAV file as the resource `path`, read when first loaded (an AudioError then
    // names the file).
    static void RegisterWav(std::string path, std::filesystem::path file);

    const std::string& name() const { return mName; }
    // False while a pending clip waits for its samples; every clip made with samples is ready.
    bool isReady() const { return mReady.load(std::memory_order_acquire); }
    // Gives a pending clip the samples of `made` (taken from it); AudioError when this clip is
    // ready already. Any thread; readers see the samples once isReady() turns true.
    void Fill(AudioClip&& made);
    // Makes a pending clip ready with no samples: what it should have held could not be made.
    void FailPending();

    // Samples per second and per channel (0 while pending).
    int frequency() const { return isReady() ? mFrequency : 0; }
    int channels() const { return isReady() ? mChannels : 0; }
    // Frames: samples per channel (0 while pending).
    std::size_t samples() const { return isReady() ? mFrames : 0; }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return isReady() ? static_cast<double>(mFrames) / mFrequency : 0.0; }
    // Bytes the samples take in memory.
    std::size_t residentBytes() const;
    // False for a clip made by CreateSilent or CreateStream (and while pending): its frames
    // have no samples in memory.
    bool hasSamples() const { return isReady() && !mSilent && !mStream; }
    // What a stream clip plays; null for every other clip.
    const std::shared_ptr<const AudioStream>& stream() const { return mStream; }
    bool isStream() const { return mStream != nullptr; }

    SampleFormat format() const;
    // The samples as stored; the span of the other format is empty (both are for a stream).
    std::span<const float> floatData() const;
    std::span<const std::int16_t> int16Data() const;
    // Interleaved samples from frame `offsetFrames` on, as floats in -1..1; false (and `out`
    // untouched) when they do not fit in the clip. A stream's are made for the call.
    bool GetData(std::span<float> out, std::size_t offsetFrames) const;

private:
    struct PendingTag {};
    AudioClip(std::string name, PendingTag);
    static void CheckFormat(const std::string& name, int frequency, int channels);

    std::string mName;
    int mFrequency = 1;
    int mChannels = 1;
    std::size_t mFrames = 0;
    Samples mSamples;
    bool mSilent = false;
    std::shared_ptr<const AudioStream> mStream;
    // Set once, after the fields above are final (release); every reader checks it (acquire).
    std::atomic<bool> mReady{true};
};

}  // namespace engine
