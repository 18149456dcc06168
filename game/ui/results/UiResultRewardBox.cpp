/*
 * Steps through a list of rewards one gift box at a time, with mGainIndex as the position the
 * steps share. Bringing the window in rewinds the index and prepares the first box. Opening runs a
 * coroutine that fills in the content, advances the index and plays the opening animation; the
 * next button then prepares another box or dismisses the window. Coins are revealed by a separate
 * call, which relies on the flag and amount the coroutine left behind.
 */
#include "game/ui/results/UiResultRewardBox.h"

#include "game/anim/PAnimRoot.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/data/Msg.h"
#include "game/data/MsgFixed.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CoinManager.h"
#include "game/progress/GameSystem.h"
#include "game/progress/ItemManager.h"
#include "game/ui/frame/PUiSuperBlind.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/run/UiCoinGet.h"
#include "game/util/Format.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
// A missing root or a layout without the named animation is skipped, so callers need no check of
// their own.
void PlayNamed(PAnimRoot* root, const char* name) {
    if (root && root->Has(name)) root->Play(name);
}

// Clears the reference as well as destroying the object, so a repeated call finds null and does
// nothing.
void DestroyModel(Ref<GameObject>& model) {
    if (model) Destroy(model.get());
    model = nullptr;
}

// Display models are drawn by the UI camera: they go onto the layer of their holder.
void TakeLayer(GameObject* model, const Ref<GameObject>& holder) {
    if (model && holder) PUtil::ChangeLayer(model, holder->layer());
}
}  // namespace

void UiResultRewardBox::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiResultRewardBox::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

// The list is replaced before the base bring-in because On_BringInBefore reads it through
// ReadyOpenBox.
void UiResultRewardBox::In_BringIn(const RewardEventData& data) {
    mRewardShowList = {data};
    In_BringIn();
}

void UiResultRewardBox::In_BringIn(const std::vector<RewardEventData>& list) {
    mRewardShowList = list;
    In_BringIn();
}

void UiResultRewardBox::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    // Rewound before ReadyOpenBox reads the list: after a finished showing the index equals the
    // old list's size, and would skip rewards of the new one.
    mGainIndex = 0;
    ReadyOpenBox();
}

// The last models live until this hook; during a showing Co_OpenBox replaces only a model of the
// same kind.
void UiResultRewardBox::On_DissMissEnd() {
    PUiBase::On_DissMissEnd();
    DestroyModel(characterModel);
    DestroyModel(lightItemModel);
}

std::string UiResultRewardBox::GetDesc_RemainPresentShow() const {
    return Format(Msg::ThereAreXRewards(), GetCount_RemainPresentShow());
}

void UiResultRewardBox::ReadyOpenBox() {
    PlayNamed(animRoot.get(), "ReadyBoxOpen");
    if (mGainIndex >= 0 && mGainIndex < static_cast<int>(mRewardShowList.size())) {
        const RewardEventData& data = mRewardShowList[static_cast<std::size_t>(mGainIndex)];
        // Stays empty for other sources and for an unknown achievement id, and is still written,
        // so the previous box's source does not linger.
        std::string from;
        if (data.rewardFrom == RewardFromType::Achievements) {
            if (const auto* a = Chart_Achievements::dic().Find(data.id)) from = a->Title();
        } else if (data.rewardFrom == RewardFromType::FreePresent) {
            from = Msg::REWARD_FROM_FREE_PRESENT();
        }
        if (lbRewardFromDesc) {
            lbRewardFromDesc->gameObject()->SetActive(true);
            lbRewardFromDesc->SetText(from);
        }
    }
    if (characterHolder) characterHolder->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    if (lbRemainPresent) {
        // The count includes the box about to be opened: with three rewards the line says 3, then
        // 2, and is hidden for the last one.
        const bool many = GetCount_RemainPresentShow() >= 2;
        lbRemainPresent->gameObject()->SetActive(many);
        if (many) lbRemainPresent->SetText(GetDesc_RemainPresentShow());
    }
}

void UiResultRewardBox::Btn_OpenBox() {
    Click();
    StartOpenBox();
}

void UiResultRewardBox::StartOpenBox() { StartCoroutine(Co_OpenBox()); }

Routine UiResultRewardBox::Co_OpenBox() {
    // The blind is taken with this window as its key, and each way out of the coroutine must
    // dismiss it with the same key or it would stay up.
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->BringIn(this);
    co_await WaitForSecondsRealtime(0.05f);
    // Reached with the index past the last reward, for example when opening is asked for again
    // after the final box.
    if (!HasNextItem()) {
        if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
        co_return;
    }
    const RewardEventData data = mRewardShowList[static_cast<std::size_t>(mGainIndex)];
    // Cleared for each box, so a character or item cannot reveal the coins of an earlier one.
    mHasCoinGetEffect = false;
    switch (data.itemType) {
        case ItemType::Item: {
            SetShown(itemHolder, true);
            if (lbCharacterName) {
                lbCharacterName->gameObject()->SetActive(true);
                const auto* item = Chart_Item::dic().Find(data.value);
                lbCharacterName->SetText(item ? item->Name() : std::string());
            }
            // The old model goes first, so two item boxes in a row do not leave two models under
            // the root.
            DestroyModel(lightItemModel);
            if (lightItemRoot) {
                lightItemModel = ItemManager::Instantiate_LightItem_ForUI(data.value, lightItemRoot->transform(),
                                                                          Vector3{0, 0, 0}, QuaternionIdentity());
                TakeLayer(lightItemModel.get(), lightItemRoot);
            }
            break;
        }
        case ItemType::Gold:
            // Only arms the reveal; Call_ShowCoinGetEffect does it later with this amount.
            mHasCoinGetEffect = true;
            mCoinGetForShowEvent = data.value;
            if (lbCharacterName) lbCharacterName->gameObject()->SetActive(false);
            SetShown(coin, true);
            SetLabel(lbCoin, Format(MsgFixed::X_Coin_Reward, PUtil::ToMoney(data.value)));
            break;
        case ItemType::Character: {
            SetShown(character, true);
            if (lbCharacterName) {
                lbCharacterName->gameObject()->SetActive(true);
                const auto* ch = Chart_Character::dic().Find(data.value);
                lbCharacterName->SetText(ch ? ch->Name() : std::string());
            }
            DestroyModel(characterModel);
            if (characterHolder) {
                characterModel = GameSystem::InstantiateCharacterForUI(data.value, characterHolder->transform(),
                                                                       Vector3{0, 0, 0}, QuaternionIdentity());
                TakeLayer(characterModel.get(), characterHolder);
            }
            break;
        }
        case ItemType::Null: break;
    }
    co_await WaitForSecondsRealtime(0.05f);
    if (lbRemainPresent) lbRemainPresent->gameObject()->SetActive(false);
    // Advanced before the count is read, so the count covers only the boxes after this one. With
    // three rewards, opening the first leaves 2 and shows nextBtnPresent; opening the third leaves
    // 0 and shows nextBtnPlay.
    ++mGainIndex;
    const bool last = GetCount_RemainPresentShow() <= 0;
    SetShown(nextBtnPlay, last);
    SetShown(nextBtnPresent, !last);
    PlayNamed(animRoot.get(), "BoxOpen");
    // The blind stays up for the length of the animation; a length of zero drops it at once.
    const float length = GetAnimLength("BoxOpen");
    if (length > 0.0f) co_await WaitForSecondsRealtime(length);
    if (PUiSuperBlind::ins) PUiSuperBlind::ins->DissMiss(this);
}

// Co_OpenBox has already advanced the index, so HasNextItem asks about the box after the one just
// opened.
void UiResultRewardBox::Btn_Next() {
    Click();
    SetShown(effectCircle, false);
    for (const Ref<ParticleSystem>& paper : effectColorPaper)
        if (paper) paper->Stop();
    if (HasNextItem())
        ReadyOpenBox();
    else
        In_DissMiss();
}

void UiResultRewardBox::Call_ShowCoinGetEffect() {
    if (mHasCoinGetEffect) {
        // Revealed once: a second call for the same box must not reveal its coins again.
        mHasCoinGetEffect = false;
        if (CoinManager::Instance) CoinManager::Instance->FlushCoins(mCoinGetForShowEvent);
        if (UiCoinGet::ins) UiCoinGet::ins->EffectGetCoin(mCoinGetForShowEvent);
    }
    // Outside the coin check, so the circle and the paper play for every kind of reward.
    SetShown(effectCircle, true);
    for (const Ref<ParticleSystem>& paper : effectColorPaper)
        if (paper) paper->Play();
}

// The three SetButton_ methods each set both buttons, so they can follow one another in any order.
void UiResultRewardBox::SetButton_GainMode() {
    SetShown(btnOk, false);
    SetShown(btnOpen, true);
}

void UiResultRewardBox::SetButton_NextMode() {
    SetShown(btnOk, true);
    SetShown(btnOpen, false);
}

void UiResultRewardBox::SetButton_Hide() {
    SetShown(btnOk, false);
    SetShown(btnOpen, false);
}

UiResultRewardBox* UiResultRewardBox::ForWaitingRewards() {
    AchievementsManager* achievements = AchievementsManager::ins.get();
    return achievements && ins && achievements->HasRewardShowEvent() ? ins.get() : nullptr;
}

bool UiResultRewardBox::ShowWaitingRewards() {
    UiResultRewardBox* box = ForWaitingRewards();
    if (!box) return false;
    // Popped only once a box is known to exist, so waiting rewards are not taken out with nowhere
    // to show them. ForWaitingRewards has also checked that AchievementsManager::ins is set.
    box->In_BringIn(AchievementsManager::ins->PopShowEventList());
    return true;
}

}  // namespace loglark
