/*
 * Holds one volume and one pause flag for all listeners, storing each change before
 * AudioSystem::ApplyListener runs because sources read the values back.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
float gVolume = 1.0f;
bool gPaused = false;
}  // namespace

float AudioListener::volume() { return gVolume; }

void AudioListener::SetVolume(float volume) {
    // std::clamp would return NaN unchanged, and NaN never equals gVolume.
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (v == gVolume) return;
    gVolume = v;
    AudioSystem::ApplyListener();
}

bool AudioListener::pause() { return gPaused; }

void AudioListener::SetPause(bool paused) {
    if (paused == gPaused) return;
    gPaused = paused;
    AudioSystem::ApplyListener();
}

void AudioListener::Reset() {
    gVolume = 1.0f;
    gPaused = false;
    AudioSystem::ApplyListener();
}

}  // namespace engine
