#include "game/ui/run/UiCoinGet.h"

#include "game/anim/PAnimRoot.h"

namespace loglark {

void UiCoinGet::Awake() {
    ins = this;
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (body) body->SetActive(false);
}

void UiCoinGet::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void UiCoinGet::EffectGetCoin(int v) {
    if (lbGetCoin) lbGetCoin->SetText("+" + std::to_string(v));
    if (panim && panim->Has("Get")) panim->Play("Get");
}

}  // namespace loglark
