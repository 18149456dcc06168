/*
 * Click handlers that open the shop or run the scene's own callback.
 */
#include "game/collection/UiCharacterSceneButtons.h"

#include "game/services/CommonSystem.h"
#include "game/ui/frame/UiBits.h"

namespace loglark {

void UiCharacterSceneButtons::Btn_OpenShop() {
    uibits::Click();
    CommonSystem::OpenShop();
}

void UiCharacterSceneButtons::Btn_Back() {
    // Calling an empty std::function would throw.
    if (onBack) onBack();
}

}  // namespace loglark
