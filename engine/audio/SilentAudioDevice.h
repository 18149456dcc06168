#pragma once
// A device that plays nothing but keeps every voice's position as real output would: voices
// advance by the time given to Update (times the pitch), loop, and end when their clip has
// played out; a voice of a clip not ready yet waits as on a real device. Tests look at the
// voices to see what would be heard.

#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
public:
    struct Voice {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool oneShot = false;
        double position = 0.0;
        bool waiting = false;  // its clip is not ready yet
        double waited = 0.0;   // seconds it has waited
    };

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
    bool IsWaiting(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double realSeconds) override;
    bool playsSound() const override { return false; }

    // The active voices, oldest first.
    std::vector<Voice> voices() const;
    std::optional<Voice> voice(VoiceId id) const;
    // Voices started since this device was made.
    int startedCount() const { return mStarted; }

private:
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    // In id order, which is start order: ids only grow. A list and not a map, so that starting
    // a sound allocates nothing once the list has room for the sounds that overlap.
    std::vector<Voice> mVoices;
    VoiceId mNext = 1;
    int mStarted = 0;
};

}  // namespace engine
