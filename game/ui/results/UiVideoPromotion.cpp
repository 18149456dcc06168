#include "game/ui/results/UiVideoPromotion.h"

#include "engine/platform/AddressOpener.h"
#include "game/rules/GameSetting.h"
#include "game/data/Msg.h"
#include "game/ui/frame/UiBits.h"

namespace loglark {

void UiVideoPromotion::Awake() {
    ins = this;
    if (body) body->SetActive(true);
    gameObject()->SetActive(false);
}

void UiVideoPromotion::OnDestroy() {
    if (ins == this) ins = nullptr;
}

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
