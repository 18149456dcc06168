/*
 * Runs the coin shop window: its place among the sibling windows, its item slots and the bonus
 * character offer. In_BringIn moves the shop above the windows already shown, and On_BringInBefore
 * then binds the slots, updates the offer and sets the texts. ShowOver does the reverse for boxes
 * that have to appear above the shop.
 */
#include "game/ui/shop/UiShop.h"

#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Msg.h"
#include "game/progress/CharacterManager.h"
#include "game/progress/GameSystem.h"
#include "game/rules/Const.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/shop/UiShopItem.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
// The bonus character's name in the shop's highlight colour.
std::string BonusName() {
    const auto* row = Chart_Character::dic().Find(Const::CharIndex_Inapp);
    // A missing table row gives an empty name rather than a null access.
    return "<color=#FBF446ff>" + (row ? row->Name() : std::string()) + "</color>";
}

// An active object is not enough: it must also be a PUiBase window that has been brought in, so
// plain decoration under the same parent does not count.
bool IsShownWindow(const Transform* t) {
    if (!t->gameObject()->activeSelf()) return false;
    const auto* window = t->gameObject()->GetComponent<PUiBase>();
    return window && window->isBroughtIn();
}
}  // namespace

void UiShop::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiShop::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

bool UiShop::IsActive() const { return gameObject()->activeSelf(); }

void UiShop::In_BringIn() {
    // Over whatever window opened it (the map skip, a collection scene's windows), before the
    // back blind and the back key look at the order.
    if (CanBringInState()) {
        Transform* parent = transform()->parent();
        if (parent) {
            int top = -1;
            for (int i = 0; i < parent->childCount(); ++i) {
                Transform* t = parent->GetChild(i);
                if (t != transform() && IsShownWindow(t)) top = i;
            }
            // The shop only ever moves up. At index 1 with shown windows at 0 and 3, it takes
            // index 3; with only the one at 0, it stays where it is.
            if (top > transform()->GetSiblingIndex()) transform()->SetSiblingIndex(top);
        }
    }
    PUiBase::In_BringIn();
}

void UiShop::ShowOver(PUiBase* window) const {
    // Sibling indexes compare only under one parent, so a window from elsewhere is left alone.
    if (!window || window->transform()->parent() != transform()->parent()) return;
    const int at = transform()->GetSiblingIndex();
    if (window->transform()->GetSiblingIndex() < at) window->transform()->SetSiblingIndex(at);
}

void UiShop::BtnClose() {
    Click();
    In_DissMiss();
}

void UiShop::BuildItems() {
    // A filled list means the slots are already bound, so later showings return here.
    if (!items.empty() || !grid) return;
    // Children of the grid without a UiShopItem are skipped and take no table row.
    for (int i = 0; i < grid->childCount(); ++i)
        if (auto* item = grid->GetChild(i)->gameObject()->GetComponent<UiShopItem>()) items.emplace_back(item);
    std::size_t n = 0;
    for (const ChartData_Inapp& row : Chart_Inapp::dic()) {
        if (n >= items.size()) break;  // more rows than slots: the layout holds one a row
        items[n++]->SetData(row);
    }
    // Covers slots that got no row as well: with 6 slots and 4 rows, the last two have no data and
    // switch themselves off.
    for (const Ref<UiShopItem>& item : items) item->UpdateDisplay();
}

void UiShop::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    BuildItems();
    Update_BonusChar();
    SetLabel(m_lbAskNeedCoin, Msg::Shop_NeedCoin());
    SetLabel(m_lbBonusCharDesc, Format(Msg::Shop_DescBonusChar(), BonusName()));
}

void UiShop::Update_BonusChar() {
    const bool offered = !CharacterManager::HasChar(Const::CharIndex_Inapp);
    SetShown(bonusChar, offered);
    // The figure is made once. Later calls only show or hide the bonus section around it.
    if (!offered || !bonusCharHolder || bonusCharModel) return;
    // Without the prefab, the offer still shows, just without a figure.
    if (!Resources::TryLoadPrefab(CharacterManager::PrefabPath(Const::CharIndex_Inapp))) return;
    bonusCharModel = GameSystem::InstantiateCharacterForUI(Const::CharIndex_Inapp, bonusCharHolder->transform(),
                                                           Vector3{0, 0, 0}, QuaternionIdentity());
    // The figure takes its holder's layer in place of the one its prefab came with.
    PUtil::ChangeLayer(bonusCharModel.get(), bonusCharHolder->layer());
}

}  // namespace loglark
