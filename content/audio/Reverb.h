#pragma once
// Reverb: a small stereo room (parallel damped combs into all-passes, a little different on
// each side). On a loop buffer it runs over the loop twice and keeps the second pass, so the
// tail of the loop's end rings on into its start; a Room runs it sample by sample, as a
// stream is made.

#include <memory>

#include "content/audio/AudioBuffer.h"

namespace loglark_content {

class Reverb {
public:
    float roomSize = 0.8f;    // 0..1: how long the tail rings
    float damping = 0.4f;     // 0..1: how quickly the highs die
    float preDelay = 0.015f;  // seconds

    // The wet signal of `send` (same length and kind of buffer).
    AudioBuffer Apply(const AudioBuffer& send) const;

    // The room with its state: what is sent in (both sides' sum) and what rings out of it.
    class Room {
    public:
        Room(const Reverb& settings, int rate);
        ~Room();
        Room(Room&&) noexcept;
        Room& operator=(Room&&) noexcept;
        void Process(float send, float& left, float& right);

    private:
        struct Sides;
        std::unique_ptr<Sides> mSides;
    };
};

}  // namespace loglark_content
