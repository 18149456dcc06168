#pragma once
// PAnim_CommonTarget: an authoring aid beside the steps of one object. The steps can copy
// their target (as the object, its transform, its canvas group or its 2D collider, whatever
// each step aims at) and their delay from it.

#include "game/Common.h"

namespace loglark {

class PAnim_CommonTarget : public Component {
public:
    float delay = 0.0f;
    Ref<GameObject> target;

    // FillTargetByCommonTarget / FillDelayByCommonTarget on every step of this object.
    void FillCommonTargetForPAnim();
    void FillCommonDelayForPanim();
};

}  // namespace loglark
