#include "game/runner/PShake.h"

#include "engine/tween/Tweens.h"
#include "game/util/PUtil.h"

namespace loglark {

namespace {

constexpr int kVibrato = 40;
constexpr float kRandomness = 90.0f;

}  // namespace

void PShake::Awake() { mTn = transform(); }

void PShake::OnDestroy() { PUtil::KillTween(mTwn); }

void PShake::ShakeScreen() { Shake(0.8f, {0.6f, 0.6f, 0.0f}); }

void PShake::ShakeTouch() { Shake(0.05f, {0.2f, 0.2f, 0.0f}); }

void PShake::ResetPosition() {
    if (mTn) mTn->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void PShake::Shake(float duration, const Vector3& strength) {
    if (!mTn) mTn = transform();
    PUtil::KillTween(mTwn);
    ResetPosition();
    // The path comes from the looks' random stream: a shake changes nothing in the run.
    mTwn = Tweens::ShakePosition(mTn, duration, strength, kVibrato, kRandomness, true).OnComplete([this] {
        ResetPosition();
    });
}

}  // namespace loglark
