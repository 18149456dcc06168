/*
 * Mixes a stereo send to mono, runs it through two crossed delay lines and returns only the
 * repeats. Apply feeds one Line frame by frame; its buffers, filters and position carry over, so a
 * loop's second pass starts with the first's echoes.
 */
#include "content/audio/EchoDelay.h"

#include <algorithm>

namespace loglark_content {

EchoDelay::Line::Line(const EchoDelay& settings, int rate)
    : mL(std::max<std::size_t>(1, static_cast<std::size_t>(settings.seconds * rate)), 0.0f),
      mR(mL.size(), 0.0f),
      mLpL(Biquad::Shape::LowPass, static_cast<float>(rate), settings.tone, 0.6f),
      mLpR(Biquad::Shape::LowPass, static_cast<float>(rate), settings.tone, 0.6f),
      mFeedback(settings.feedback) {}

void EchoDelay::Line::Process(float send, float& left, float& right) {
    left = mL[mPos];
    right = mR[mPos];
    // The input enters on the left; each side feeds the other.
    mL[mPos] = mLpL.Process(send + right * mFeedback);
    // Uses the left echo as read before this frame's write, so the right side sounds one delay
    // later: at 0.375 s, left at 0.375 and right at 0.75.
    mR[mPos] = mLpR.Process(left);
    if (++mPos == mL.size()) mPos = 0;
}

AudioBuffer EchoDelay::Apply(const AudioBuffer& send) const {
    AudioBuffer wet(send.rate(), send.frames(), send.loop());
    Line line(*this, send.rate());
    const std::size_t n = send.frames();
    const int passes = send.loop() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (std::size_t i = 0; i < n; ++i) {
            float l, r;
            line.Process(0.5f * (send.left()[i] + send.right()[i]), l, r);
            if (keep) {
                wet.left()[i] = l;
                wet.right()[i] = r;
            }
        }
    }
    return wet;
}

}  // namespace loglark_content
