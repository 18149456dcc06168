#pragma once
// PAnimActive: switches the target object on or off.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimActive : public PAnim {
public:
    Ref<GameObject> target;
    bool isActive = false;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
