#pragma once
// UiCharacterSceneButtons: the collection scenes' own buttons beside the coin counter: the
// shop, and the way back to the title.

#include <functional>

#include "game/Common.h"

namespace loglark {

class UiCharacterSceneButtons : public Component {
public:
    // The scene's way back (set in the layout).
    std::function<void()> onBack;

    void Btn_OpenShop();
    void Btn_Back();
};

}  // namespace loglark
