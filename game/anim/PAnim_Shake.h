#pragma once
// PAnim_Shake: shakes the target's local position around the place it had when the step woke up,
// and puts it back there when the shake ends. The only step on scaled time: it freezes while the
// game is paused. A second Play within the delay does not cancel the first start.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnim_Shake : public PAnim {
public:
    Ref<Transform> target;
    float strength = 1.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    Ease ease = Ease::OutQuad;

    void Awake() override;
    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;
    // The resting place: recorded on waking, or on the first play when the target came later.
    Vector3 original() const { return mOriginal; }

protected:
    void Action() override;

private:
    void Record();
    Vector3 mOriginal{0.0f, 0.0f, 0.0f};
    bool mHasOriginal = false;
};

}  // namespace loglark
