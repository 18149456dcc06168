#pragma once
// PAnimActives: switches every present object of its list on or off. It has no common target.

#include "game/anim/PAnim.h"

namespace loglark {

class PAnimActives : public PAnim {
public:
    std::vector<Ref<GameObject>> target;
    bool isActive = false;

    void Play() override;
    void Stop() override;
    void FillTargetByCommonTarget() override;
    void FillDelayByCommonTarget() override;

protected:
    void Action() override;
};

}  // namespace loglark
