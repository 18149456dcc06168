#pragma once
// PAnim_CallFunc: calls every function of `call` (wired by the scene). It has no target (a common target
// gives only its delay).

#include "game/anim/PAnim.h"

namespace loglark {

class PAnim_CallFunc : public PAnim {
public:
    std::vector<std::function<void()>> call;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
