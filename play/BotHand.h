#pragma once
// BotHand: when the bot's finger comes down, given what the brain wants. It never taps while
// a roll would sweep a branch through the runner. A flawless hand taps the first frame a
// wanted roll is safe, and the runner never dies; a player's hand reacts a little late to each
// new need, and now and then a good deal later (attention lapses): the runner is then held
// back by a branch while the screen scrolls on, and a few of those close together leave it
// behind. So the faster the runner and the closer the trunks, the likelier a death, as for a
// person.
//
// The hand draws from a stream of its own (seeded from the run's seed), never from the game's:
// the bot changes a run only through its taps, which a recording holds.

#include <cstdint>

#include "engine/core/Random.h"
#include "play/BotBrain.h"

namespace loglark_play {

struct BotSkill {
    bool flawless = false;
    float reaction = 0.18f;        // seconds from a new need to the tap, on average
    float reactionSpread = 0.06f;  // the reaction varies this much either way
    float followUp = 0.07f;        // between the taps of one series of rolls
    float lapseChance = 0.05f;     // the share of taps that come after a lapse of attention
    float lapseMin = 0.3f;         // which adds this much to the reaction ...
    float lapseMax = 1.0f;         // ... up to this much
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
    BotSkill mSkill;
    engine::RandomStream mRandom;
    bool mPending = false;
    double mAt = 0;
    float mFor = 0;
    bool mSeries = false;
};

}  // namespace loglark_play
