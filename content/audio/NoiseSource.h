#pragma once
// NoiseSource: white noise for synthesis. Its own small generator (xorshift), seeded per
// sound, so that a clip comes out the same every time and making one never moves the game's
// seeded random sequence.

#include <cstdint>

namespace loglark_content {

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed = 0x9e3779b9u) : mState(seed ? seed : 0x9e3779b9u) {}
    // -1 .. 1
    float Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<float>(static_cast<double>(mState) / 2147483647.5 - 1.0);
    }
    // 0 .. 1
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t mState;
};

}  // namespace loglark_content
