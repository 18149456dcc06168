#pragma once
// The audio device in use and the per-frame step of sound.
//
// The frame loop calls Update() once per frame, after the game's updates: the device moves on
// by the frame's real time (Time::unscaledDeltaTime; sound ignores the time scale), and voices
// that have played out are retired, so AudioSource::isPlaying turns false exactly as with real
// output. Until a backend sets its mixer, a SilentAudioDevice plays.

#include <functional>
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

    // The rate the device wants clips made at (0: any). `listener` hears of every change of it
    // (a new device), on the game's thread; one listener, the last one set (null: none).
    static int preferredRate();
    // Whether the device in use plays sound (the silent one does not). Any thread.
    static bool devicePlaysSound();
    static void SetRateListener(std::function<void(int rate)> listener);

    // Stops everything, puts a fresh silent device in and resets the listener and the rate
    // listener (tests).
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
