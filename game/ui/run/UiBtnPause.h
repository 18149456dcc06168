#pragma once
// UiBtnPause: the pause button of a run.

#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiBtnPause : public PUiBase {
public:
    static inline Ref<UiBtnPause> ins;

    void BtnPause();

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
