#pragma once
// UiShop: the coin shop. A grid of slots, one row of the shop table each (UiShopItem), bound
// once on the first showing and kept; above them the bonus character that the first coin pack
// brings, for as long as the player does not own it. Opened through CommonSystem::OpenShop.
//
// The message box and the reward box that a row opens come over the shop, wherever the scene
// made them (ShowOver).

#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiShopItem;

class UiShop : public PUiBase {
public:
    static inline Ref<UiShop> ins;

    Ref<Text> m_lbAskNeedCoin;
    Ref<Text> m_lbBonusCharDesc;
    Ref<GameObject> bonusChar;
    Ref<Transform> grid;
    std::vector<Ref<UiShopItem>> items;
    // Where the bonus character's figure stands (optional).
    Ref<GameObject> bonusCharHolder;
    Ref<GameObject> bonusCharModel;

    // Comes over the windows shown when it opens.
    void In_BringIn() override;
    bool IsActive() const;
    void BtnClose();
    void Update_BonusChar();

    // Puts `window` (a window under the same parent) over the shop when the scene made it under.
    void ShowOver(PUiBase* window) const;

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

private:
    void BuildItems();
};

}  // namespace loglark
