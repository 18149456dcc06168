#pragma once
// BackInfo: one cancel handler of the back-key chain and the transform of the window that
// registered it (the greatest sibling index wins a back press).

#include "game/Common.h"
#include "game/ui/frame/UiAction.h"

namespace loglark {

class BackInfo {
public:
    Ref<Transform> tn;
    UiAction action;
};

}  // namespace loglark
