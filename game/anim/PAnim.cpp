/*
 * Holds the timing, tween bookkeeping and target lookup that animation steps share. StartStep
 * calls Action at once or after GetDelay seconds, and an action can then use MoveTo, ScaleTo,
 * FadeTo or RotateTo, which either set the end value directly or hand a tween to Run. mTwn holds
 * whatever was started last, while mRunning holds the last action's tween, so KillAll has to end
 * both.
 */
#include "game/anim/PAnim.h"

#include <string>

#include "game/anim/PAnim_CommonTarget.h"
#include "game/util/PUtil.h"

namespace loglark {

namespace {
// A chain longer than this loops back on itself: the rest is cut.
constexpr int kMaxDelayChain = 64;

// A quaternion and its negative are the same rotation, so flipping b changes the path but not the
// end. The blend of two unit quaternions is generally shorter than one, hence the normalising.
// Clamping t means an ease that overshoots stops at b.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;  // the short way round
    return glm::normalize(a * (1.0f - t) + b * t);
}
}  // namespace

// Parents add their delay and duration, this step only its delay: 0.1 here under a parent with
// delay 0.2 and easeTime 0.5 gives 0.1 + 0.2 + 0.5 = 0.8 s.
float PAnim::GetDelay() const {
    float sum = delay;
    int hops = 0;
    for (const PAnim* p = delayParent.get(); p; p = p->delayParent.get()) {
        // The first test catches a chain that comes back to this step; the hop count ends a loop
        // among the parents that never does.
        if (p == this || ++hops > kMaxDelayChain) {
            Log::Error("PAnim on '" + name() + "': its delayParent chain loops; the loop is not counted");
            break;
        }
        sum += p->delay + p->easeTime;
    }
    return sum;
}

float PAnim::totalTime() const { return GetDelay() + easeTime; }

void PAnim::OnDisable() { Stop(); }

void PAnim::StartStep(bool cancelPending) {
    // Without cancelPending an earlier delayed start stays alive, even though mTwn is about to be
    // replaced by the new one.
    if (cancelPending) KillAll();
    const float wait = GetDelay();
    if (wait > 0.0f) {
        // Bound to the step: it dies with it and Stop() finds every pending start.
        mTwn =
            Tweens::DelayedCall(wait, Guard([this] { Action(); })).SetUpdate(UpdateType::Normal, true).SetTarget(this);
    } else {
        Action();
    }
}

void PAnim::KillAll() {
    // Finds pending starts by their target, including those mTwn no longer holds. The tweens of
    // FadeTo and RotateTo are targeted at the animated object instead, so they are ended through
    // mRunning.
    Tweens::Kill(this);
    PUtil::KillTween(mRunning);
    PUtil::KillTween(mTwn);
}

Tween PAnim::Run(Tween t, bool realTime) {
    // Only the previous action's tween is ended here; another delayed start still pending is left
    // to fire.
    PUtil::KillTween(mRunning);
    t.SetUpdate(UpdateType::Normal, realTime);
    mRunning = t;
    mTwn = t;
    return t;
}

bool PAnim::RequireTarget(bool present, const char* what) {
    if (present) return true;
    if (!mReportedNoTarget) {
        mReportedNoTarget = true;
        Log::Error(std::string(what) + " on '" + name() + "' has no target; it does nothing");
    }
    return false;
}

PAnim_CommonTarget* PAnim::CommonTarget() const { return GetComponent<PAnim_CommonTarget>(); }

void PAnim::FillObjectTarget(Ref<GameObject>& target) const {
    if (auto* common = CommonTarget()) target = common->target.get();
}

void PAnim::FillTransformTarget(Ref<Transform>& target) const {
    // With no common target component the step keeps its own target, but a component whose target
    // is empty clears it.
    if (auto* common = CommonTarget()) target = common->target ? common->target->transform() : nullptr;
}

void PAnim::FillCanvasGroupTarget(Ref<CanvasGroup>& target) const {
    if (auto* common = CommonTarget()) target = common->target ? common->target->GetComponent<CanvasGroup>() : nullptr;
}

void PAnim::FillCollider2DTarget(Ref<Collider2D>& target) const {
    if (auto* common = CommonTarget()) target = common->target ? common->target->GetComponent<Collider2D>() : nullptr;
}

void PAnim::FillDelay() {
    if (auto* common = CommonTarget()) delay = common->delay;
}

void PAnim::MoveTo(Transform* target, const Vector3& end, Ease ease) {
    if (easeTime <= 0.0f) {
        target->SetLocalPosition(end);
        return;
    }
    Run(Tweens::LocalMove(target, end, easeTime).SetEase(ease));
}

void PAnim::ScaleTo(Transform* target, const Vector3& end, Ease ease) {
    if (easeTime <= 0.0f) {
        target->SetLocalScale(end);
        return;
    }
    Run(Tweens::Scale(target, end, easeTime).SetEase(ease));
}

void PAnim::FadeTo(CanvasGroup* target, float end, Ease ease) {
    if (easeTime <= 0.0f) {
        target->SetAlpha(end);
        return;
    }
    // The lambdas capture a handle rather than the raw pointer, so they can tell when the group is
    // destroyed in mid-fade.
    Ref<CanvasGroup> group(target);
    Run(Tweens::To([group] { return group ? group->alpha() : 0.0f; },
                   [group](float a) {
                       if (group) group->SetAlpha(a);
                   },
                   end, easeTime)
            .SetEase(ease)
            .SetTarget(target));
}

void PAnim::RotateTo(Transform* target, const Quaternion& from, const Vector3& endEuler, Ease ease) {
    const Quaternion to = Euler(endEuler);
    if (easeTime <= 0.0f) {
        target->SetLocalRotation(to);
        return;
    }
    target->SetLocalRotation(from);  // no frame at the old rotation
    Ref<Transform> tn(target);
    // Progress from 0 to 1 is tweened, not the angles, and Nlerp turns it into a rotation.
    Run(Tweens::Value(0.0f, 1.0f, easeTime,
                      [tn, from, to](float v) {
                          if (tn) tn->SetLocalRotation(Nlerp(from, to, v));
                      })
            .SetEase(ease)
            .SetTarget(target));
}

}  // namespace loglark
