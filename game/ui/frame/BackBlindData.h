#pragma once
// BackBlindData: one window that uses the back blind, and what a touch on the blind does while
// that window is the top-most one.

#include "game/Common.h"
#include "game/ui/frame/UiAction.h"

namespace loglark {

class BackBlindData {
public:
    Ref<GameObject> go;
    UiAction OnTouch;
};

}  // namespace loglark
