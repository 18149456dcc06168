#pragma once
// EchoDelay: a ping-pong echo (left, then right) whose repeats grow darker. Loop buffers are
// run twice, like the reverb, so echoes of the loop's end fall into its start; a Line runs it
// sample by sample, as a stream is made.

#include <vector>

#include "content/audio/AudioBuffer.h"
#include "content/audio/Biquad.h"

namespace loglark_content {

class EchoDelay {
public:
    float seconds = 0.375f;
    float feedback = 0.35f;
    float tone = 3500.0f;  // low-pass of each repeat, Hz

    AudioBuffer Apply(const AudioBuffer& send) const;

    // The echo with its state: the send (both sides' mean) in, the repeats out.
    class Line {
    public:
        Line(const EchoDelay& settings, int rate);
        void Process(float send, float& left, float& right);

    private:
        std::vector<float> mL, mR;
        Biquad mLpL, mLpR;
        float mFeedback;
        std::size_t mPos = 0;
    };
};

}  // namespace loglark_content
