#pragma once
// PAnimCollider: enables or disables the target 2D collider. A second Play within the delay does
// not cancel the first start.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimCollider : public PAnim {
public:
    Ref<Collider2D> target;
    bool isEnable = true;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
