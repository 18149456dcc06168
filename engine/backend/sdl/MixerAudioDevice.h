#pragma once
// MixerAudioDevice: sound output through SDL2_mixer.
//
// Each voice plays on a mixer channel of its own; clips are converted once to the device's
// format (rate, channels, sample type) and kept while they live. Long-lived voices (music,
// loops) and one-shots come from separate channel groups: when every channel is busy a new
// sound takes the oldest one-shot's channel, never the music's. Positions, loops and the end of
// a clip follow the time given to Update (as with the silent device), so isPlaying turns false
// in the frame a clip ends; the mixer plays the same samples in real time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the default output. Null, with the reason in `error`, when there is no audio device
    // (the game then keeps the silent device and runs on).
    static std::unique_ptr<MixerAudioDevice> Open(std::string* error = nullptr);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    VoiceId Start(const VoiceStart& start) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsActive(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double realSeconds) override;

    // The output as opened.
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    // Bytes of one sample frame (every channel) in the output's format.
    int bytesPerFrame() const;
    // Mixer channels in use by voices, and converted clips held.
    int activeVoices() const { return static_cast<int>(mVoices.size()); }
    int convertedClips() const { return static_cast<int>(mConverted.size()); }
    // The mixer channel a voice plays on (-1 when not active).
    int ChannelOf(VoiceId voice) const;
    // Bytes of one converted clip at a pitch (tests check the conversion).
    std::size_t ConvertedBytes(const AudioClip& clip, float pitch = 1.0f);

    static constexpr int kMaxChannels = 64;

private:
    MixerAudioDevice(int frequency, std::uint16_t format, int channels);

    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        float pitch = 1.0f;
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        int channel = -1;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool oneShot = false;
        double position = 0.0;           // seconds into the clip
        Converted* converted = nullptr;
        Mix_Chunk* tail = nullptr;       // the rest of the clip after a seek (then the whole clip loops)
        std::uint64_t order = 0;         // start order, oldest first for stealing
    };

    Converted* Convert(const std::shared_ptr<const AudioClip>& clip, float pitch);
    int TakeChannel(bool oneShot);
    // Plays the voice from its position with its current settings.
    void PlayFrom(Voice& v);
    void Retire(Voice& v);
    void ReleaseTail(Voice& v);
    void DropUnusedClips();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    int mFrequency;
    std::uint16_t mFormat;
    int mChannels;
    int mAllocated = 0;
    std::map<VoiceId, Voice> mVoices;
    std::vector<std::unique_ptr<Converted>> mConverted;
    VoiceId mNext = 1;
    std::uint64_t mOrder = 0;
};

}  // namespace engine
