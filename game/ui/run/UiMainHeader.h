#pragma once
// UiMainHeader: the band along the top of the screen behind the coin counter and the score,
// so that their white texts read over a bright sky.

#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiMainHeader : public PUiBase {
public:
    static inline Ref<UiMainHeader> ins;

    void On_Awake() override;
    void On_Destroy() override;
};

}  // namespace loglark
