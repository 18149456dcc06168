#pragma once
// The ears of the scene. The component marks the camera that hears (one per scene); its static
// volume scales every source and its pause holds every source that does not ignore it.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // 0..1 (clamped); 1 at start.
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);

    // Volume 1, not paused (tests).
    static void Reset();
};

}  // namespace engine
