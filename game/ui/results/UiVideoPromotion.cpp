/*
 * Shows and hides the promotion window by switching its object, and opens the promoted game's
 * address from its button.
 */
#include "game/ui/results/UiVideoPromotion.h"

#include "engine/platform/AddressOpener.h"
#include "game/data/Msg.h"
#include "game/rules/GameSetting.h"
#include "game/ui/frame/UiBits.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void UiVideoPromotion::Awake() {
    TakeInstance(this, ins);
    if (body) body->SetActive(true);
    // Only this object is switched by Show and Hide, so body has to be on already.
    gameObject()->SetActive(false);
}

void UiVideoPromotion::OnDestroy() { ReleaseInstance(this, ins); }

void UiVideoPromotion::Show() {
    uibits::SetLabel(lbName, Msg::APP_PIPPLO());
    gameObject()->SetActive(true);
}

void UiVideoPromotion::Hide() { gameObject()->SetActive(false); }

void UiVideoPromotion::MovePipploApp() {
    uibits::Click();
    AddressOpener::Open(GameSetting::URL_Pipplo);
}

}  // namespace loglark
