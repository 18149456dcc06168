/*
 * Turns the brain's decision into a tap or none, frame by frame. Unless flawless, the hand plans a
 * time when a need first appears, then waits for both that time and a safe moment. mSeries gives
 * the next tap of a series its shorter delay.
 */
#include "play/BotHand.h"

#include <algorithm>

namespace loglark_play {

BotHand::BotHand(std::uint64_t seed, BotSkill skill) : mSkill(skill), mRandom(seed ^ 0xb07b07b07b07b07bULL) {}

void BotHand::Reset() {
    mPending = false;
    mSeries = false;
}

bool BotHand::Update(const BotDecision& d, bool canTap, double now) {
    if (!canTap) return false;
    if (d.rolls == 0 || !d.hasNext) {
        Reset();
        return false;
    }
    if (mSkill.flawless) {
        if (!d.safeNow) return false;
        mSeries = d.rolls > 1;
        return true;
    }
    // Another trunk is another need, so the old plan's time no longer applies.
    if (mPending && d.nextMinX != mFor) mPending = false;
    if (!mPending) {
        // With the defaults and draws from 0 to 1, this is about 0.053 to 0.088 seconds in a
        // series, else 0.12 to 0.24.
        double delay = mSeries ? mSkill.followUp * (0.75f + 0.5f * mRandom.value())
                               : mSkill.reaction + mSkill.reactionSpread * (2.0f * mRandom.value() - 1.0f);
        // Now and then the mind is elsewhere.
        if (mRandom.value() < mSkill.lapseChance)
            delay += mSkill.lapseMin + (mSkill.lapseMax - mSkill.lapseMin) * mRandom.value();
        mAt = now + std::max(0.0, delay);
        mFor = d.nextMinX;
        mPending = true;
    }
    // Late perhaps, never into a branch: the finger waits for a safe moment.
    if (now + 1e-9 < mAt || !d.safeNow) return false;
    mPending = false;
    mSeries = d.rolls > 1;
    return true;
}

}  // namespace loglark_play
