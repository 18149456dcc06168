#pragma once
// The game's one random generator (PCG32). The same seed gives the same numbers on every
// compiler and machine, so the same seed and the same taps give the same run.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // A whole number from a to b - 1; a when b <= a.
    static int Range(int a, int b);
    // A float from a to b, both ends included.
    static float Range(float a, float b);
    // A float from 0 to 1, both ends included.
    static float value();
    // 32 uniform bits.
    static std::uint32_t NextUInt();
    static std::uint64_t seed() { return sSeed; }

private:
    static inline std::uint64_t sState = 0x853c49e6748fea9bULL;
    static inline std::uint64_t sInc = 0xda3e39cb94b95bdbULL;
    static inline std::uint64_t sSeed = 0;
};

}  // namespace engine
