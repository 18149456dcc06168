#pragma once
// PAnimUiColor: tints the target UI graphic from its current colour to endColor (at once when
// easeTime is 0).

#include "engine/ui/Graphic.h"
#include "game/anim/PAnim.h"

namespace loglark {

class PAnimUiColor : public PAnim {
public:
    Ref<Graphic> target;
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ease ease = Ease::Linear;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
