#pragma once
// What plays sound: the backend's mixer implements it (SDL_mixer on the desktop), the silent
// device stands in where there is no output (headless runs, tests).
//
// A voice is one playing clip. Ids are never reused, so an id of a voice that has ended is
// simply no longer active; every call on it does nothing.
//
// A clip that is not ready yet (still being made on a worker, or being converted for the
// device) never holds up the caller: its voice starts at once but waits, silent at the clip's
// start, and sounds from the beginning once the clip is ready. A one-shot still waiting after
// kOneShotWaitSeconds is dropped: an effect that late no longer goes with what it was for.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;
inline constexpr double kOneShotWaitSeconds = 0.25;

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1, everything (source, one-shot scale, listener, mute) applied
    float pitch = 1.0f;   // playback speed
    bool loop = false;
    bool paused = false;   // start paused (the listener is paused)
    bool oneShot = false;  // fire-and-forget effect; a mixer may give these their own channels
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts a voice at the clip's beginning; kNoVoice when it cannot be played.
    virtual VoiceId Start(const VoiceStart& start) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Moves to `seconds` into the clip.
    virtual void Seek(VoiceId voice, double seconds) = 0;

    // Started and neither stopped nor played out; a paused voice is active.
    virtual bool IsActive(VoiceId voice) const = 0;
    // Active and not paused (a voice waiting for its clip counts as playing).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Active, but its clip is not ready for this device yet.
    virtual bool IsWaiting(VoiceId voice) const = 0;
    // Seconds into the clip; 0 when not active.
    virtual double Position(VoiceId voice) const = 0;

    // Once per frame with the real time that passed: a device that plays on its own clock
    // only retires the voices that have ended.
    virtual void Update(double realSeconds) = 0;

    // The rate clips should be made at to play without conversion; 0 when any rate will do.
    virtual int preferredRate() const { return 0; }
    // False for a device that plays nothing: its clips need their length, not their samples.
    virtual bool playsSound() const { return true; }
};

}  // namespace engine
