#include "engine/core/Random.h"

namespace engine {

void RandomStream::InitState(std::uint64_t seed) {
    mState = 0;
    mInc = (seed << 1u) | 1u;
    NextUInt();
    mState += 0x853c49e6748fea9bULL ^ seed;
    NextUInt();
}

std::uint32_t RandomStream::NextUInt() {
    const std::uint64_t old = mState;
    mState = old * 6364136223846793005ULL + mInc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's bounded draw with rejection: no modulo bias.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32u));
}

float RandomStream::value() {
    // 24 bits over 2^24 - 1 steps, so that 0 and 1 can both come out. Both numbers are exact
    // floats, so the one division rounds the same everywhere.
    return static_cast<float>(NextUInt() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float RandomStream::Range(float a, float b) {
    // Two separately rounded steps; -ffp-contract=off keeps every compiler from fusing them.
    const float span = b - a;
    const float scaled = span * value();
    const float v = a + scaled;
    return b >= a ? (v > b ? b : v) : (v < b ? b : v);
}

void Random::InitState(std::uint64_t seed) {
    sSeed = seed;
    sRules.InitState(seed);
    // A different increment (odd) and state: the looks never repeat the rules' numbers.
    sLooks.InitState(seed ^ 0x9e3779b97f4a7c15ULL);
}

}  // namespace engine
