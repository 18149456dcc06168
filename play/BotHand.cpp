#include "play/BotHand.h"

#include <algorithm>

namespace loglark_play {

BotHand::BotHand(std::uint64_t seed, BotSkill skill)
    : mSkill(skill), mRandom(seed ^ 0xb07b07b07b07b07bULL) {}

void BotHand::Reset() {
    mPending = false;
    mSeries = false;
}

float BotHand::Normal() {
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += mRandom.value();
    return (sum - 2.0f) * 1.7320508f;  // four uniforms have variance 1/3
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
    if (mPending && d.nextMinX != mFor) mPending = false;
    if (!mPending) {
        double delay;
        if (mSeries) {
            delay = mSkill.followUp * (0.75f + 0.5f * mRandom.value());
        } else if (d.safeNow) {
            delay = mSkill.reaction + mSkill.reactionSpread * (2.0f * mRandom.value() - 1.0f);
        } else {
            // Anticipated: the runner is still over a trunk whose branches a roll would sweep.
            const float window = std::max(0.0f, d.secondsToNext - d.secondsToSafe);
            const float aim = std::min(mSkill.aimCap, mSkill.aimFraction * window);
            delay = d.secondsToSafe + aim + mSkill.jitter * Normal();
        }
        mAt = now + std::max(0.0, delay);
        mFor = d.nextMinX;
        mPending = true;
    }
    if (now + 1e-9 < mAt) return false;
    mPending = false;
    mSeries = d.rolls > 1;
    return true;
}

}  // namespace loglark_play
