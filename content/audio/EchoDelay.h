#pragma once
// EchoDelay: a ping-pong echo (left, then right) whose repeats grow darker. Loop buffers are
// run twice, like the reverb, so echoes of the loop's end fall into its start.

#include "content/audio/AudioBuffer.h"

namespace loglark_content {

class EchoDelay {
public:
    float seconds = 0.375f;
    float feedback = 0.35f;
    float tone = 3500.0f;  // low-pass of each repeat, Hz

    AudioBuffer Apply(const AudioBuffer& send) const;
};

}  // namespace loglark_content
