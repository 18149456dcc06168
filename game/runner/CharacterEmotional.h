#pragma once
// CharacterEmotional: short signs above the runner: the warning that the sense of the quarter
// turn is about to change, joy at a coin, a greeting of the morning. One sign at a time; the
// direction warning goes before the others.
//
// The signs are objects of their own (below this one, never this object itself: hiding a sign
// must not stop the routine that times it).

#include "game/Common.h"

namespace engine {
class Animator;
}

namespace loglark {

class CharacterEmotional : public Component {
public:
    static inline Ref<CharacterEmotional> ins;

    Ref<Transform> target;  // the carrier, taken at start when not set
    Ref<Transform> myTn;
    Vector3 offset{0, 0, 0};
    Ref<Animator> anim;      // the direction-change sign
    Ref<Animator> animCoin;  // the coin and morning signs
    bool mIsPlay_Rotation = false;
    int mLastValue_changedRotation = 0;
    bool mIsPlay_morning = false;
    bool mIsPlay_CoinGet = false;

    void PlayEff_ChangedRotationDirection(int value);
    void PlayEff_CoinGet();
    void PlayEff_Morning();
    void StopEffect_CoinGet();
    void StopEffect_Morning();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Routine Co_Rotation();
    Routine Co_CoinGet();
    Routine Co_Morning();
};

}  // namespace loglark
