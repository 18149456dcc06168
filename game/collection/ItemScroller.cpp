/*
 * Builds the lantern carousel and handles its buttons. Initlize creates one model per lantern and
 * hands the list to the base class for placing; OnCentredChanged then sets the buttons,
 * achievement title and name for the centred one. Buying goes through Btn_Unlock_GoldItem, which
 * asks the wallet and the store before it unlocks, and changes the look only once the lantern
 * reports itself unlocked. Btn_Select saves the chosen id and leaves for "Main".
 */
#include "game/collection/ItemScroller.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Item.h"
#include "game/data/Msg.h"
#include "game/data/MsgFixed.h"
#include "game/progress/CoinManager.h"
#include "game/progress/GameSystem.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LightItem.h"
#include "game/progress/SafePay.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/frame/UiMsg.h"
#include "game/ui/results/UiResultRewardBox.h"
#include "game/util/Format.h"
#include "game/util/OnOffGameObject.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
LightItem* ItemOf(GameObject* model) { return model ? model->GetComponentInChildren<LightItem>(true) : nullptr; }

RendererComponent* FirstRenderer(GameObject* model) {
    return model ? model->GetComponentInChildren<RendererComponent>(true) : nullptr;
}
}  // namespace

void ItemScroller::Awake() { TakeInstance(this, ins); }

void ItemScroller::OnDestroy() { ReleaseInstance(this, ins); }

// Call once per scene, because the models are appended to listLightItem without clearing it.
void ItemScroller::Initlize() {
    mInitlized = true;
    ItemManager::Ready();
    const int n = ItemManager::CountAllItems();
    if (n <= 0) return;
    // The saved id counts from 1 and the list from 0: with 4 lanterns, a saved 2 gives position 1,
    // and a saved 7 gives 6, lowered to 3.
    const int c = std::clamp(ItemManager::CurrentLightItemId() - 1, 0, n - 1);
    for (int i = 0; i < n; ++i) {
        GameObject* model = GameSystem::InstantiateItemForUI(IndexToId(i), centerPoint, Euler(originalRotation));
        listLightItem.emplace_back(model);
        ChangeMaterialColor(FirstRenderer(model), model, IsOwnedModel(model));
    }
    // Both scales come straight from the settings, 1 and 1.5 by default; originalScale plays no
    // part here. The line lies at y = -3, lower than the characters' -2.
    PlaceModels(c, Vector3{minScale, minScale, minScale}, Vector3{maxScale, maxScale, maxScale}, -3.0f);
}

// A model without a LightItem counts as locked.
bool ItemScroller::IsOwnedModel(GameObject* model) const {
    const LightItem* item = ItemOf(model);
    return item && LightItem::IsUnlocked1(item->data);
}

LightItem* ItemScroller::CurrentData() const { return ItemOf(currentCharacter.get()); }

void ItemScroller::OnCentredChanged(GameObject* model) {
    LightItem* item = ItemOf(model);
    if (!item) return;
    Update_Buttons(item);
    Update_CharacterName(item);
}

void ItemScroller::ChangeMaterialColor(RendererComponent*, GameObject* object, bool isUnlock) {
    // The owned and locked looks are switched by this component, not by tinting materials. It is
    // sought on the model object itself, and a model without it keeps the look it has.
    OnOffGameObject* looks = object ? object->GetComponent<OnOffGameObject>() : nullptr;
    if (!looks) return;
    if (isUnlock)
        looks->GameObject_On();
    else
        looks->GameObject_Off();
}

void ItemScroller::ChangeBody_UnLock() {
    ChangeMaterialColor(FirstRenderer(currentCharacter.get()), currentCharacter.get(), true);
    Set_Buttons_PlayAble();
}

// Goes by lantern id and switches every model that carries it, centred or not. An unknown id
// changes nothing.
void ItemScroller::Unlock_ItemBody(int itemId) {
    for (const Ref<GameObject>& m : listLightItem)
        if (const LightItem* item = ItemOf(m.get()); item && item->data.id == itemId)
            ChangeMaterialColor(FirstRenderer(m.get()), m.get(), true);
}

void ItemScroller::Update_Buttons(LightItem* item) {
    if (!item) return;
    // Done before the unlocked return, so an owned lantern keeps its achievement title.
    Update_AchieveTitle(item);
    if (LightItem::IsUnlocked1(item->data)) {
        Set_Buttons_PlayAble();
        return;
    }
    // Update_Button_Gold and Update_Button_Achievement leave the select button alone, so it is
    // hidden here for them.
    SetShown(selectButon, false);
    switch (item->data.openType) {
        case CharOpenType::Achievement: Update_Button_Achievement(item); break;
        case CharOpenType::Gold:
            // A price nobody set is not a free lantern: it cannot be bought.
            if (item->data.gold > 0)
                Update_Button_Gold(item);
            else
                Update_Button_Unavailable();
            break;
        // Lanterns have no ads button, so an open type of Ads lands here too and shows only the
        // lock.
        default:
            Update_Button_Unavailable();  // no rule opens it
            break;
    }
}

void ItemScroller::Update_CharacterName(LightItem* item) {
    if (item) SetLabel(lbName, item->data.Name());
}

void ItemScroller::Update_AchieveTitle(LightItem* item) {
    const auto* a =
        item && item->data.achievement_id != 0 ? Chart_Achievements::dic().Find(item->data.achievement_id) : nullptr;
    SetShown(achieveTitle, a != nullptr);
    if (a) SetLabel(textAchievementDesc, a->Title());
}

// The three buttons hidden here and the select button exclude one another; a new button must be
// added to this list and to the methods that show the others.
void ItemScroller::Set_Buttons_PlayAble() {
    for (const Ref<GameObject>* b : {&unlockButton, &lockButton, &unlockButtonDisable}) SetShown(*b, false);
    SetShown(selectButon, true);
}

void ItemScroller::Update_Button_Gold(LightItem* item) {
    SetShown(lockButton, false);
    // Decides which of the two buy buttons appears; the price goes on both labels, so either one
    // reads correctly.
    const bool can = GameSystem::CanOpenLightItem(item->data);
    SetShown(unlockButton, can);
    SetShown(unlockButtonDisable, !can);
    const std::string price = Format(MsgFixed::X_Coin_Btn, PUtil::ToMoney(item->data.gold));
    SetLabel(lbCost, price);
    SetLabel(lbCostDisable, price);
}

void ItemScroller::Update_Button_Achievement(LightItem*) {
    SetShown(lockButton, true);
    SetShown(unlockButton, false);
    SetShown(unlockButtonDisable, false);
}

void ItemScroller::Update_Button_Unavailable() {
    for (const Ref<GameObject>* b : {&selectButon, &unlockButton, &unlockButtonDisable}) SetShown(*b, false);
    SetShown(lockButton, true);
}

void ItemScroller::Btn_Unlock_GoldItem() {
    Click();
    LightItem* item = CurrentData();
    if (!item) return;
    // Offered only while affordable; asked again so that a stale button takes nothing.
    if (!item->IsUnlocked() && !GameSystem::CanOpenLightItem(item->data)) {
        RefreshCentred();
        return;
    }
    // A purchase is made only while the store can keep it, and counts once it is on disk.
    const bool buying = !item->IsUnlocked();
    // Checked before Unlock, so that nothing is spent when the store is not ready; the player gets
    // the message instead.
    if (buying && !SafePay::StoreReady()) {
        if (UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    item->Unlock();
    // Unlock's result is read back from the lantern. Leaving here on failure keeps the locked look
    // and the buy button in place.
    if (!item->IsUnlocked()) {
        if (buying && UiMsg::ins) UiMsg::ins->In_BringIn(Msg::SaveData_NothingSpent(), nullptr);
        return;
    }
    // The centred lantern is switched to its owned look and the select button first, and the
    // rewards are shown last.
    ChangeBody_UnLock();
    StartRotateCurrentCharacter();
    UiResultRewardBox::ShowWaitingRewards();
}

void ItemScroller::Btn_Select() {
    Click();
    LightItem* item = CurrentData();
    // A locked lantern is refused here, so it cannot be saved as the current one.
    if (!item || !item->IsUnlocked()) return;
    ItemManager::SetCurrentLightItemId(item->data.id);
    Exit();
}

// Does not click, because Btn_Select has already done so.
void ItemScroller::Exit() { SceneManager::LoadScene("Main"); }

}  // namespace loglark
