#pragma once
// A component that plays clips: one clip at a time with Play (optionally looping), and any
// number of overlapping one-shots with PlayOneShot.
//
// The voices reach the device with volume × one-shot scale × listener volume, 0 while muted
// (a muted source keeps playing silently, so unmuting picks up where the sound is). Pause holds
// the clip and the one-shots, UnPause lets them go on, Stop ends them all. A source that is
// disabled or destroyed stops; with playOnAwake (the default) it plays its clip whenever it is
// enabled. Sound runs in real time: the time scale does not hold it.

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    // A different clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return mLoop; }
    void SetLoop(bool loop);
    // 0..1, clamped.
    float volume() const { return mVolume; }
    void SetVolume(float volume);
    // Playback speed, 0..3 (clamped); 1 by default.
    float pitch() const { return mPitch; }
    void SetPitch(float pitch);
    bool mute() const { return mMute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }
    // Keeps playing while AudioListener::pause is set (interface sounds over a paused game).
    bool ignoreListenerPause() const { return mIgnoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);

    // Plays the clip from its beginning (stopping it first if it plays); nothing without a clip.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `clip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing and not paused by Pause. A source held only by the
    // listener's pause still counts as playing: it goes on by itself when the listener does.
    bool isPlaying() const;
    // Seconds into the clip; 0 when it does not play.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = kNoVoice;
        float scale = 1.0f;
        bool oneShot = false;
        bool paused = false;  // by Pause, not by the listener
    };
    VoiceId StartVoice(const std::shared_ptr<AudioClip>& clip, float scale, bool oneShot);
    float GainOf(const Voice& v) const;
    bool HeldByListener() const;
    void ApplyMix();     // volumes and listener pause onto every voice
    void PruneVoices();  // forgets voices that have ended
    void DropVoices();   // the device went away
    void StopVoices();

    std::shared_ptr<AudioClip> mClip;
    bool mLoop = false;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    bool mMute = false;
    bool mPlayOnAwake = true;
    bool mIgnoreListenerPause = false;
    VoiceId mMain = kNoVoice;
    std::vector<Voice> mVoices;
};

}  // namespace engine
