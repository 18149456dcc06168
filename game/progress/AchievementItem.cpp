#include "game/progress/AchievementItem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/progress/AchievementsBatch.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/AndroidUtil.h"
#include "game/progress/Character.h"
#include "game/progress/CoinManager.h"
#include "game/progress/GameSystem.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LightItem.h"
#include "game/progress/ServiceHooks.h"
#include "game/rules/Const.h"
#include "game/rules/GameMessage.h"
#include "game/util/GameTrace.h"

namespace loglark {

namespace {

// Codes whose progress is written at every step; the others write it on completion only.
// Characters bought are counted across sessions: held in memory, a restart lost them and the
// achievements after them could never complete.
bool StoresEveryStep(int code) {
    return code == Const::AchievementCode_3_PurchaseChar || code == Const::AchievementCode_5_GameContinue ||
           code == Const::AchievementCode_6_AchievementComplete || code == Const::AchievementCode_7_Inapp;
}

}  // namespace

std::string AchievementItem::GetValueKey() const { return Const::AchievementsValueKey(data.id); }

std::string AchievementItem::GetCompleteKey() const { return Const::AchievementsCompleteKey(data.id); }

void AchievementItem::Initlize() {
    // Missing keys read as 0 and not complete. The condition is not tested on loading, so a stored
    // value that already meets it completes the achievement only at the next event.
    value = PlayerPrefs::GetInt(GetValueKey(), 0);
    isComplete = PlayerPrefs::GetInt(GetCompleteKey(), Const::INT_HAS_NOT) == Const::INT_HAS;
    if (!isComplete) AddEvent();
}

void AchievementItem::AddEvent() {
    if (mActiveEvent) return;
    switch (data.code) {
        case Const::AchievementCode_1_OverDist:
            GameMessage::onChangedPlayerDist.Add(this, &AchievementItem::OnChangedPlayerDist);
            break;
        case Const::AchievementCode_2_MapClear:
            GameMessage::onChangedConcept.Add(this, &AchievementItem::OnClearMap);
            break;
        case Const::AchievementCode_3_PurchaseChar:
            GameMessage::onPurchaseChar.Add(this, &AchievementItem::OnPurchaseChar);
            break;
        case Const::AchievementCode_4_DownloadApp:
            GameMessage::onAppInstalled_achieveId.Add(this, &AchievementItem::OnAppInstalled_achieveId);
            break;
        case Const::AchievementCode_5_GameContinue:
            GameMessage::onContinueGame.Add(this, &AchievementItem::OnContinueGame);
            break;
        case Const::AchievementCode_6_AchievementComplete:
            GameMessage::onAchievementComplete.Add(this, &AchievementItem::OnAchievementComplete);
            break;
        case Const::AchievementCode_7_Inapp:
            GameMessage::onPurchaseInapp.Add(this, &AchievementItem::OnPurchaseInapp);
            break;
        case Const::AchievementCode_8_LightItemHas:
            GameMessage::onLightItemAdded.Add(this, &AchievementItem::OnLightItemAdded);
            break;
        default: return;  // a code nobody raises: it listens to nothing and never completes
    }
    mActiveEvent = true;
}

void AchievementItem::RevEvent() {
    if (!mActiveEvent) return;
    mActiveEvent = false;
    switch (data.code) {
        case Const::AchievementCode_1_OverDist:
            GameMessage::onChangedPlayerDist.Remove(this, &AchievementItem::OnChangedPlayerDist);
            break;
        case Const::AchievementCode_2_MapClear:
            GameMessage::onChangedConcept.Remove(this, &AchievementItem::OnClearMap);
            break;
        case Const::AchievementCode_3_PurchaseChar:
            GameMessage::onPurchaseChar.Remove(this, &AchievementItem::OnPurchaseChar);
            break;
        case Const::AchievementCode_4_DownloadApp:
            GameMessage::onAppInstalled_achieveId.Remove(this, &AchievementItem::OnAppInstalled_achieveId);
            break;
        case Const::AchievementCode_5_GameContinue:
            GameMessage::onContinueGame.Remove(this, &AchievementItem::OnContinueGame);
            break;
        case Const::AchievementCode_6_AchievementComplete:
            GameMessage::onAchievementComplete.Remove(this, &AchievementItem::OnAchievementComplete);
            break;
        case Const::AchievementCode_7_Inapp:
            GameMessage::onPurchaseInapp.Remove(this, &AchievementItem::OnPurchaseInapp);
            break;
        case Const::AchievementCode_8_LightItemHas:
            GameMessage::onLightItemAdded.Remove(this, &AchievementItem::OnLightItemAdded);
            break;
        default: break;
    }
}

void AchievementItem::SaveValue() { PlayerPrefs::SetInt(GetValueKey(), value); }

void AchievementItem::SaveStep() {
    if (StoresEveryStep(data.code)) SaveValue();
}

void AchievementItem::AfterStep() {
    CheckComplete();
    // CheckComplete only sets the flag; storing and rewarding happen in SetComplete. From the
    // moment the flag is set, Listening turns further events away.
    if (isComplete) SetComplete();
}

void AchievementItem::OnChangedPlayerDist(int n) {
    if (!Listening()) return;
    // The distance replaces the old value and is not added up: with a condition of 500, reports of
    // 300 and then 450 do not complete it.
    value = n;
    AfterStep();
}

void AchievementItem::OnClearMap(int map) {
    if (!Listening()) return;
    // Keeps the highest map reached: with value 4, an event for map 2 leaves 4.
    value = std::max(value, map);
    AfterStep();
}

void AchievementItem::OnPurchaseChar(int) {
    if (!Listening()) return;
    // The count is on disk before a completion it brings, which commits before its reward is
    // handed out (a Gold reward pays in a transaction of its own).
    if (value < std::numeric_limits<int>::max()) ++value;
    SaveStep();
    AfterStep();
}

void AchievementItem::OnAppInstalled_achieveId(int achieveId) {
    if (!Listening()) return;
    // The event carries an achievement id, so only the item it names goes on to check for the app.
    if (achieveId != data.id) return;
    AfterStep();
}

void AchievementItem::CountStep() {
    // The count and a completion it brings land together.
    AchievementsBatch batch;
    // A stored count at the top of the range stays there rather than wrapping round.
    if (value < std::numeric_limits<int>::max()) ++value;
    SaveStep();
    AfterStep();
    batch.Commit();
}

void AchievementItem::OnContinueGame() {
    if (!Listening()) return;
    CountStep();
}

void AchievementItem::OnAchievementComplete(int) {
    if (!Listening()) return;
    CountStep();
}

void AchievementItem::OnPurchaseInapp(int) {
    if (!Listening()) return;
    CountStep();
}

void AchievementItem::OnLightItemAdded(int) {
    if (!Listening()) return;
    // Takes the full count afresh instead of adding one, so a repeated event cannot inflate it.
    value = ItemManager::GetHasCount();
    AfterStep();
}

void AchievementItem::CheckComplete() {
    switch (data.code) {
        case Const::AchievementCode_1_OverDist:
        case Const::AchievementCode_2_MapClear:
        case Const::AchievementCode_3_PurchaseChar:
        case Const::AchievementCode_5_GameContinue:
        case Const::AchievementCode_7_Inapp:
        case Const::AchievementCode_8_LightItemHas: isComplete = value >= data.condition; break;
        case Const::AchievementCode_4_DownloadApp: CheckComplete_DownloadApp(); break;
        case Const::AchievementCode_6_AchievementComplete: CheckComplete_6_AchievementComplete(); break;
        default: break;
    }
}

void AchievementItem::CheckComplete_DownloadApp() {
    // For this code the condition is the key to a package name, not a threshold. An empty name
    // leaves the achievement open.
    const std::string package = Chart_Achievements::GetPackageName(data.condition);
    if (!package.empty() && AndroidUtil::IsAppInstalled(package)) isComplete = true;
}

// The step count in value plays no part here; the flags of the items in the manager's list decide.
// A sibling sets its flag before it raises its event, so the one just completed already counts.
void AchievementItem::CheckComplete_6_AchievementComplete() {
    const AchievementsManager* manager = AchievementsManager::ins.get();
    if (!manager) {
        isComplete = false;
        return;
    }
    for (const auto& item : manager->mAchievementItems) {
        const int id = item->data.id;
        // A code 6 achievement needs an id above 17, or it would wait for its own flag and never
        // complete.
        if (id >= 1 && id <= kLastCountedByCode6 && !item->isComplete) {
            isComplete = false;
            return;
        }
    }
    isComplete = true;
}

void AchievementItem::StoreReward() {
    switch (data.rewardType) {
        case ItemType::Gold:
            if (CoinManager* wallet = CoinManager::Instance.get()) {
                wallet->AddCoins_Hide(data.rewardValue);
            } else {
                // No wallet in this scene: the store keeps the coins for the next one to read.
                // As the wallet does, the sum stops at the end of the int range.
                const std::int64_t coins =
                    static_cast<std::int64_t>(PlayerPrefs::GetInt(Const::Key_PPK_COINS, 0)) + data.rewardValue;
                PlayerPrefs::SetInt(Const::Key_PPK_COINS,
                                    static_cast<int>(std::clamp<std::int64_t>(coins, std::numeric_limits<int>::min(),
                                                                              std::numeric_limits<int>::max())));
            }
            break;
        case ItemType::Character:
            // The unlock rules own the write; for the open types a reward opens it is only the
            // has-key, which goes into the completion's transaction.
            if (const auto* row = Chart_Character::dic().Find(data.rewardValue);
                row && (row->openType == CharOpenType::Achievement || row->openType == CharOpenType::Ads))
                PlayerPrefs::SetInt(Character::CharacterHasKey(row->id), Const::INT_HAS);
            break;
        case ItemType::Item:
            // Every lantern type but Gold (whose unlock pays) is recorded as owned here.
            if (const auto* row = Chart_Item::dic().Find(data.rewardValue); row && row->openType != CharOpenType::Gold)
                PlayerPrefs::SetInt(LightItem::LightItem_HasKey(row->id), Const::INT_HAS);
            break;
        case ItemType::Null: break;
    }
}

namespace {

// A reward that goes through a coin unlock (a rewarded Gold character or lantern charges its
// price) is no purchase the store may refuse: in a transaction of its own it is kept, and saved
// later if the store cannot take it now. Inside a step's transaction it joins that one.
template <class Row, class Unlock>
void Rewarded(const Row& row, Unlock unlock) {
    if (row.openType != CharOpenType::Gold) {
        unlock(row);
        return;
    }
    PlayerPrefs::Transaction t;
    unlock(row);
    t.Commit();
}

}  // namespace

void AchievementItem::GiveReward() {
    switch (data.rewardType) {
        case ItemType::Character:
            if (const auto* row = Chart_Character::dic().Find(data.rewardValue))
                Rewarded(*row, [](const ChartData_Character& r) { GameSystem::UnLockCharacter(r); });
            GameMessage::Event_CharGetInAchieve(data.rewardValue);
            break;
        case ItemType::Item:
            if (const auto* row = Chart_Item::dic().Find(data.rewardValue))
                Rewarded(*row, [](const ChartData_Item& r) { GameSystem::UnLock_LightItem(r); });
            GameMessage::Event_ItemGet_InAchieve(data.rewardValue);
            break;
        case ItemType::Gold:  // stored with the completion, hidden until the reward box shows it
        case ItemType::Null: break;
    }
}

void AchievementItem::SetComplete() {
    {
        // The braces end this batch before the item unsubscribes and tells others. When CountStep
        // is the caller, its own batch is still open around all of this.
        AchievementsBatch batch;
        PlayerPrefs::SetInt(GetCompleteKey(), Const::INT_HAS);
        SaveValue();
        StoreReward();
        batch.Commit();
    }
    GameTrace::Emit("achievement", {{"id", data.id}, {"value", value}});
    // Comes before the completion event, so a code 6 item no longer listens when it raises that
    // event itself and does not count its own completion.
    RevEvent();
    // Set before the events below, so their listeners already find the reward waiting to be shown.
    haveToShowRewardEvent = true;
    GiveReward();
    GoogleAchievementUpdate();
    // Stays last because it can complete a code 6 item within this call, and by then this item's
    // state is settled.
    GameMessage::Event_AchievementComplete(data.id);
}

void AchievementItem::GoogleAchievementUpdate() {
    if (data.google_achieve_id.empty()) return;
    ServiceHooks::Call(ServiceHooks::updateAchievement, data.google_achieve_id);
}

}  // namespace loglark
