#pragma once
// PAnim_Ui_DissMiss: dismisses the window on its target (In_DissMiss of its PUiBase). Its ease is
// not used. It has no common target.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnim_Ui_DissMiss : public PAnim {
public:
    Ref<Transform> target;
    Ease ease = Ease::OutQuad;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
