/*
 * Keeps the pop-up invisible from Awake, with zero alpha and the body off, until EffectGetCoin
 * writes the amount (5 reads "+5") and plays "Get".
 */
#include "game/ui/run/UiCoinGet.h"

#include "game/anim/PAnimRoot.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiCoinGet::Awake() {
    TakeInstance(this, ins);
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (body) body->SetActive(false);
}

void UiCoinGet::OnDestroy() { ReleaseInstance(this, ins); }

void UiCoinGet::EffectGetCoin(int v) {
    if (lbGetCoin) lbGetCoin->SetText("+" + std::to_string(v));
    if (panim && panim->Has("Get")) panim->Play("Get");
}

}  // namespace loglark
