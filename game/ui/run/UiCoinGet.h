#pragma once
// UiCoinGet: the "+n" pop-up by the coin counter when coins come in (picked up in a run, or
// revealed by the reward box). Its "Get" animation shows the pop-up and fades it out.

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class PAnimRoot;

class UiCoinGet : public Component {
public:
    static inline Ref<UiCoinGet> ins;

    Ref<CanvasGroup> canvasGroup;
    Ref<GameObject> body;
    Ref<Text> lbGetCoin;
    Ref<PAnimRoot> panim;

    void EffectGetCoin(int v);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
