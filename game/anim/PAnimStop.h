#pragma once
// PAnimStop: stops the animation of its root that is named like this step's own object. It acts
// at once: its delay is not used.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimStop : public PAnim {
public:
    Ref<GameObject> target;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;
};

}  // namespace loglark
