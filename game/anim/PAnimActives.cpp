#include "game/anim/PAnimActives.h"

namespace loglark {

void PAnimActives::Play() { StartStep(true); }

void PAnimActives::Stop() { KillAll(); }

void PAnimActives::FillTargetByCommonTarget() {}

void PAnimActives::FillDelayByCommonTarget() {}

void PAnimActives::Action() {
    // By index: switching an object may run code that edits the list.
    for (std::size_t i = 0; i < target.size(); ++i)
        if (GameObject* go = target[i].get()) go->SetActive(isActive);
}

}  // namespace loglark
