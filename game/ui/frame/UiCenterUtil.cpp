/*
 * Shifts body left by half the pair's width: 40 + 100 + 10 gives x = -75.
 */
#include "game/ui/frame/UiCenterUtil.h"

namespace loglark {

void UiCenterUtil::Update() {
    if (!body) return;
    const float wImg = img ? img->preferredWidth() : 0.0f;
    const float wTxt = txt ? txt->preferredWidth() : 0.0f;
    body->SetLocalPosition({-(wImg + wTxt + space) * 0.5f, 0.0f, 0.0f});
}

}  // namespace loglark
