#pragma once
// The game's random numbers (PCG32). The same seed gives the same numbers on every compiler and
// target: draws use integer steps and plain float operations (the project builds with
// -ffp-contract=off, so no multiply-add is fused differently by another compiler).
//
// Two streams, seeded together:
//   Random::Range(0, 4)           the rules: world generation, rewards, service stand-ins
//   Random::Looks().Range(...)    the looks: particles, shakes, anything only a window shows
// Drawing for looks never moves the rules' stream, so a seed and its taps give the same run
// whether frames are drawn or not.

#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) { InitState(seed); }
    void InitState(std::uint64_t seed);
    // A whole number from a to b - 1; a when b <= a.
    int Range(int a, int b);
    // A float from a to b, both ends included.
    float Range(float a, float b);
    // A float from 0 to 1, both ends included.
    float value();
    // 32 uniform bits.
    std::uint32_t NextUInt();

    // The whole state, so that a stream can be carried on elsewhere (a replay of a later run).
    // The increment is odd; SetState makes it so.
    std::uint64_t state() const { return mState; }
    std::uint64_t increment() const { return mInc; }
    void SetState(std::uint64_t state, std::uint64_t increment) {
        mState = state;
        mInc = increment | 1u;
    }

private:
    std::uint64_t mState = 0;
    std::uint64_t mInc = 1;
};

class Random {
public:
    // Seeds both streams (the looks' from the same seed, on a stream of its own).
    static void InitState(std::uint64_t seed);
    static std::uint64_t seed() { return sSeed; }

    // The rules' stream.
    static RandomStream& Rules() { return sRules; }
    static int Range(int a, int b) { return sRules.Range(a, b); }
    static float Range(float a, float b) { return sRules.Range(a, b); }
    static float value() { return sRules.value(); }
    static std::uint32_t NextUInt() { return sRules.NextUInt(); }

    // The looks' stream.
    static RandomStream& Looks() { return sLooks; }

private:
    static inline RandomStream sRules{0};
    static inline RandomStream sLooks{0x9e3779b97f4a7c15ULL};
    static inline std::uint64_t sSeed = 0;
};

}  // namespace engine
