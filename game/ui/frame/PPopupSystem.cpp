/*
 * Turns repeated on and off signals into single changes of the shared count.
 */
#include "game/ui/frame/PPopupSystem.h"

namespace loglark {

void PPopupSystem::Mark(bool active) {
    if (active == pActivePopup) return;
    pActivePopup = active;
    mPopupCount += active ? 1 : -1;
}

}  // namespace loglark
