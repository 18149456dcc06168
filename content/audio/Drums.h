#pragma once
// Drums: the percussion of the tunes and the bodies of several effects, each made from sine
// sweeps and filtered noise. Every hit starts and ends at silence.

#include <cstdint>
#include <vector>

namespace loglark_content {

class Drums {
public:
    enum class Kind {
        Kick,
        Snare,
        Clap,
        HatClosed,
        HatOpen,
        Shaker,
        Brush,
        Ride,
        Crash,
        TomLow,
        TomHigh,
        Taiko,
        WoodBlock,
        LogDrum,
        CongaLow,
        CongaHigh,
        Doum,  // the deep centre stroke of a goblet drum
        Tek,   // its bright rim stroke
        Rim,
        Drip,   // a water drop in a cave
        Croak,  // a frog in the reeds
        Chime,  // a small bell tree note
    };

    // `tune` scales the pitch (1 as made).
    static std::vector<float> Render(Kind kind, int rate, float velocity, std::uint32_t seed, float tune = 1.0f);
};

}  // namespace loglark_content
