#include "game/anim/PAnim_CallFunc.h"

namespace loglark {

void PAnim_CallFunc::Play() { StartStep(true); }

void PAnim_CallFunc::Stop() { KillAll(); }

void PAnim_CallFunc::FillTargetByCommonTarget() {}

void PAnim_CallFunc::FillDelayByCommonTarget() { FillDelay(); }

void PAnim_CallFunc::Action() {
    // By index: a function may add to the list.
    for (std::size_t i = 0; i < call.size(); ++i)
        if (call[i]) call[i]();
}

}  // namespace loglark
