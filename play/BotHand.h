#pragma once
// BotHand: when the bot's finger comes down, given what the brain wants. A flawless hand taps
// the first frame a wanted roll is safe, and the runner never dies; a player's hand is late
// when something new needs a tap and, when it anticipates the moment the runner clears a
// trunk, off by a little either way. Early kills; late costs ground. So the faster the runner
// and the closer the trunks, the likelier a death, as for a person.
//
// The hand draws from a stream of its own (seeded from the run's seed), never from the game's:
// the bot changes a run only through its taps, which a recording holds.

#include <cstdint>

#include "engine/core/Random.h"
#include "play/BotBrain.h"

namespace loglark_play {

struct BotSkill {
    bool flawless = false;
    float reaction = 0.18f;        // seconds from a need in the open to the tap, on average
    float reactionSpread = 0.06f;  // the reaction varies this much either way
    float followUp = 0.07f;        // between the taps of one series of rolls
    float jitter = 0.055f;         // spread (standard deviation) of an anticipated tap
    float aimFraction = 0.5f;      // where in the free stretch an anticipated tap aims
    float aimCap = 0.12f;          // but never further in than this (seconds)
};

class BotHand {
public:
    explicit BotHand(std::uint64_t seed, BotSkill skill = {});

    // Called each frame with the brain's decision; `canTap`: the runner takes a tap now (in play,
    // not turning). True: the finger comes down this frame.
    bool Update(const BotDecision& decision, bool canTap, double now);
    // Forgets the plan (a new run, a continue).
    void Reset();

    const BotSkill& skill() const { return mSkill; }
    bool pending() const { return mPending; }
    double plannedAt() const { return mAt; }

private:
    // About normal, mean 0 and deviation 1, from plain arithmetic (the same on every target).
    float Normal();

    BotSkill mSkill;
    engine::RandomStream mRandom;
    bool mPending = false;
    double mAt = 0;
    float mFor = 0;
    bool mSeries = false;
};

}  // namespace loglark_play
