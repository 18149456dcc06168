/*
 * Sums the send to mono and sends it round two cross-fed delay lines that share one position,
 * low-passed at every crossing but scaled by feedback only on the way from right back to left.
 */
#include "content/audio/EchoDelay.h"

#include <algorithm>
#include <vector>

#include "content/audio/Biquad.h"

namespace loglark_content {

AudioBuffer EchoDelay::Apply(const AudioBuffer& send) const {
    AudioBuffer wet(send.rate(), send.frames(), send.loop());
    // At least one frame, so the modulo below never divides by zero.
    const std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(seconds * send.rate()));
    std::vector<float> lineL(d, 0.0f), lineR(d, 0.0f);
    Biquad lpL(Biquad::Shape::LowPass, static_cast<float>(send.rate()), tone, 0.6f);
    Biquad lpR(Biquad::Shape::LowPass, static_cast<float>(send.rate()), tone, 0.6f);
    std::size_t pos = 0;
    const std::size_t n = send.frames();
    const int passes = send.loop() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // A loop's first pass only fills the lines and filters; the second starts from their state
        // and is the one written.
        const bool keep = pass == passes - 1;
        for (std::size_t i = 0; i < n; ++i) {
            const float in = 0.5f * (send.left()[i] + send.right()[i]);
            const float outL = lineL[pos];
            const float outR = lineR[pos];
            // The input enters on the left; each side feeds the other.
            lineL[pos] = lpL.Process(in + outR * feedback);
            lineR[pos] = lpR.Process(outL);
            pos = (pos + 1) % d;
            if (keep) {
                wet.left()[i] = outL;
                wet.right()[i] = outR;
            }
        }
    }
    return wet;
}

}  // namespace loglark_content
