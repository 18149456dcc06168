#pragma once
// UiGuideBgm: the title screen's hint to turn the sound on.

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiGuideBgm : public PUiBase {
public:
    static inline Ref<UiGuideBgm> ins;

    Ref<Text> m_lbDesc;

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
};

}  // namespace loglark
