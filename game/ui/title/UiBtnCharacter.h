#pragma once
// UiBtnCharacter: the title screen's button to the character collection.

#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiBtnCharacter : public PUiBase {
public:
    static inline Ref<UiBtnCharacter> ins;

    void Btn_Open();

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
