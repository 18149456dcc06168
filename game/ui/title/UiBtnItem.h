#pragma once
// UiBtnItem: the title screen's button to the lantern-item collection.

#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiBtnItem : public PUiBase {
public:
    static inline Ref<UiBtnItem> ins;

    void Btn_Open();

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
