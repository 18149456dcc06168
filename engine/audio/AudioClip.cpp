/*
 * Builds clips in four forms behind one interface: samples in memory, silence with just a length,
 * a stream, and a pending clip that gets its contents later. The factories with samples, silence
 * or a stream go through the public constructor, so format checks run before a clip exists.
 * Pending clips skip them and rely on mReady: Fill or FailPending writes the plain fields first
 * and then stores the flag with release, and the readers here load it with acquire before touching
 * those fields.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Resources.h"

namespace engine {

// Checks read mName and mSamples because the parameters have been moved from by then.
AudioClip::AudioClip(std::string name, int frequency, int channels, Samples samples)
    : mName(std::move(name)), mFrequency(frequency), mChannels(channels), mSamples(std::move(samples)) {
    // Must come before the modulo and division below, which would divide by zero for 0 channels.
    CheckFormat(mName, frequency, channels);
    auto fail = [&](const std::string& what) { throw AudioError("audio clip \"" + mName + "\": " + what); };
    const std::size_t count = std::visit([](const auto& v) { return v.size(); }, mSamples);
    if (count % static_cast<std::size_t>(channels) != 0)
        fail(std::to_string(count) + " samples do not make whole frames of " + std::to_string(channels) + " channels");
    // Only floats need this scan; a 16-bit integer has no NaN or infinity.
    if (const auto* f = std::get_if<std::vector<float>>(&mSamples)) {
        for (std::size_t i = 0; i < f->size(); ++i)
            if (!std::isfinite((*f)[i])) fail("sample " + std::to_string(i) + " is not a finite number");
    }
    // 88200 samples in 2 channels make 44100 frames.
    mFrames = count / static_cast<std::size_t>(channels);
}

void AudioClip::CheckFormat(const std::string& name, int frequency, int channels) {
    auto fail = [&](const std::string& what) { throw AudioError("audio clip \"" + name + "\": " + what); };
    if (frequency < 1 || frequency > 768000) fail("sample rate " + std::to_string(frequency) + " is not 1..768000");
    if (channels < 1 || channels > 8) fail(std::to_string(channels) + " channels; 1..8 are supported");
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, Samples(std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             std::vector<std::int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), frequency, channels, Samples(std::move(samples)));
}

// Rate and channels keep their defaults of 1, so a clip later ended by FailPending still divides
// by a nonzero rate in lengthSeconds().
AudioClip::AudioClip(std::string name, PendingTag) : mName(std::move(name)), mReady(false) {}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name) {
    // Plain new, since std::make_shared cannot reach the private constructor.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), PendingTag{}));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, int frequency, int channels, std::size_t frames) {
    CheckFormat(name, frequency, channels);
    // The empty vector passes the whole-frames check with 0 frames; the real length is set
    // afterwards.
    auto clip = std::make_shared<AudioClip>(std::move(name), frequency, channels, Samples(std::vector<std::int16_t>{}));
    clip->mFrames = frames;
    clip->mSilent = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateStream(std::string name, int frequency,
                                                   std::shared_ptr<const AudioStream> stream) {
    if (!stream) throw AudioError("audio clip \"" + name + "\": no stream to play");
    const int channels = stream->channels();
    CheckFormat(name, frequency, channels);
    // Stricter than CheckFormat, which lets up to 8 channels through.
    if (channels > 2) throw AudioError("audio clip \"" + name + "\": a stream plays 1 or 2 channels");
    auto clip = std::make_shared<AudioClip>(std::move(name), frequency, channels, Samples(std::vector<float>{}));
    // The length depends on the rate, so the stream is asked for its frames at this clip's own
    // frequency.
    clip->mFrames = stream->Frames(frequency);
    clip->mStream = std::move(stream);
    return clip;
}

// Keeps this clip's own name; everything else comes from `made`, which is left with no frames and
// no samples to match its emptied state.
void AudioClip::Fill(AudioClip&& made) {
    if (isReady()) throw AudioError("audio clip \"" + mName + "\" has its samples already");
    if (!made.isReady()) throw AudioError("audio clip \"" + mName + "\": the clip to fill it from is pending too");
    mFrequency = made.mFrequency;
    mChannels = made.mChannels;
    mFrames = made.mFrames;
    mSamples = std::move(made.mSamples);
    mSilent = made.mSilent;
    mStream = std::move(made.mStream);
    made.mFrames = 0;
    made.mSamples = std::vector<float>{};
    // Has to stay last: a reader that sees true must also see every field written above.
    mReady.store(true, std::memory_order_release);
}

// Does nothing on a ready clip, unlike Fill, which throws. The int16 vector keeps format() at
// Int16, the answer it gave while pending.
void AudioClip::FailPending() {
    if (isReady()) return;
    mFrames = 0;
    mSamples = std::vector<std::int16_t>{};
    mReady.store(true, std::memory_order_release);
}

std::size_t AudioClip::residentBytes() const {
    if (!isReady()) return 0;
    // Counts capacity rather than size, so spare room in the vector is included. sizeof does not
    // evaluate v[0], which makes an empty vector fine here.
    return std::visit([](const auto& v) { return v.capacity() * sizeof(v[0]); }, mSamples);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file) { return WavReader::ReadFile(file); }

void AudioClip::Register(std::string path, std::shared_ptr<AudioClip> clip) {
    Resources::Register<AudioClip>(std::move(path), [clip = std::move(clip)] { return clip; });
}

void AudioClip::RegisterWav(std::string path, std::filesystem::path file) {
    Resources::Register<AudioClip>(std::move(path), [file = std::move(file)] { return LoadWav(file); });
}

SampleFormat AudioClip::format() const {
    if (!isReady()) return SampleFormat::Int16;
    return std::holds_alternative<std::vector<float>>(mSamples) ? SampleFormat::Float32 : SampleFormat::Int16;
}

// The span points into the clip's own vector, so the caller must keep the clip alive while using
// it.
std::span<const float> AudioClip::floatData() const {
    if (!isReady()) return {};
    if (const auto* f = std::get_if<std::vector<float>>(&mSamples)) return *f;
    return {};
}

std::span<const std::int16_t> AudioClip::int16Data() const {
    if (!isReady()) return {};
    if (const auto* s = std::get_if<std::vector<std::int16_t>>(&mSamples)) return *s;
    return {};
}

bool AudioClip::GetData(std::span<float> out, std::size_t offsetFrames) const {
    // A pending clip behaves like one of 0 frames: only an empty request at frame 0 fits.
    if (!isReady()) return out.empty() && offsetFrames == 0;
    const std::size_t channels = static_cast<std::size_t>(mChannels);
    // The offset is tested first so that the unsigned subtraction cannot wrap. With 100 stereo
    // frames and offset 90, up to 20 floats fit.
    if (offsetFrames > mFrames || out.size() > (mFrames - offsetFrames) * channels) return false;
    const std::size_t first = offsetFrames * channels;
    if (mSilent) {
        std::fill(out.begin(), out.end(), 0.0f);
        return true;
    }
    if (mStream) {
        // Opens a fresh reader for each call, so no other playback of the stream is moved.
        if (!out.empty()) mStream->Open(mFrequency, offsetFrames)->Read(out.data(), out.size() / channels);
        return true;
    }
    if (const auto* f = std::get_if<std::vector<float>>(&mSamples)) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*f)[first + i];
    } else {
        const auto& s = std::get<std::vector<std::int16_t>>(mSamples);
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(s[first + i]) / 32768.0f;
    }
    return true;
}

}  // namespace engine
