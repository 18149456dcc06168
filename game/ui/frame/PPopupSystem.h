#pragma once
// PPopupSystem: counts the popup windows that are active. Each component counts once while it
// is enabled on an active object, however often it is enabled, and stops counting when it is
// disabled or destroyed. The continue screen holds its count-down while any popup is active.

#include "game/Common.h"
#include "game/rules/SceneCarry.h"

namespace loglark {

class PPopupSystem : public Component {
public:
    static inline int& mPopupCount = SceneCarry::now.popupCount;

    static int popupCount() { return mPopupCount; }
    static bool anyPopupActive() { return mPopupCount > 0; }

    bool pActivePopup = false;

    void OnEnable() override { Mark(true); }
    void OnDisable() override { Mark(false); }
    void OnDestroy() override { Mark(false); }

private:
    void Mark(bool active);
};

}  // namespace loglark
