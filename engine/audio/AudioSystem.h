#pragma once
// The audio device in use and the per-frame step of sound.
//
// The frame loop calls Update() once per frame, after the game's updates: the device moves on
// by the frame's real time (Time::unscaledDeltaTime; sound ignores the time scale), and voices
// that have played out are retired, so AudioSource::isPlaying turns false exactly as with real
// output. Until a backend sets its mixer, a SilentAudioDevice plays.

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    // Replaces the device; null puts a silent one in. What played on the old device stops.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& device();

    static void Update();

    // Stops everything, puts a fresh silent device in and resets the listener (tests).
    static void Reset();

private:
    friend class AudioSource;
    friend class AudioListener;
    static void Add(AudioSource* source);
    static void Remove(AudioSource* source);
    // The listener's volume or pause changed.
    static void ApplyListener();
};

}  // namespace engine
