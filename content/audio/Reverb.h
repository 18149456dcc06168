#pragma once
// Reverb: a small stereo room (parallel damped combs into all-passes, a little different on
// each side). On a loop buffer it runs over the loop twice and keeps the second pass, so the
// tail of the loop's end rings on into its start.

#include "content/audio/AudioBuffer.h"

namespace loglark_content {

class Reverb {
public:
    float roomSize = 0.8f;  // 0..1: how long the tail rings
    float damping = 0.4f;   // 0..1: how quickly the highs die
    float preDelay = 0.015f;  // seconds

    // The wet signal of `send` (same length and kind of buffer).
    AudioBuffer Apply(const AudioBuffer& send) const;
};

}  // namespace loglark_content
