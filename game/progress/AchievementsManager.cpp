/*
 * Builds one item per achievement table row and keeps them as a single instance that outlives
 * scene changes. Ready makes that instance on first use, then each item loads its stored state
 * and, if incomplete, listens to game events by itself. Completed items raise a flag, which is
 * polled here and collected once for display.
 */
#include "game/progress/AchievementsManager.h"

#include "game/data/Chart_Achievements.h"
#include "game/progress/GameSystem.h"
#include "game/util/SingleInstance.h"

namespace loglark {

AchievementsManager* AchievementsManager::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("AchievementsManager");
    DontDestroyOnLoad(go);
    auto* manager = go->AddComponent<AchievementsManager>();
    TakeInstance(manager, ins);  // the items of code 6 look the others up through it
    manager->Initlize();
    return manager;
}

void AchievementsManager::Awake() { TakeFreeInstance(this, ins); }

void AchievementsManager::OnDestroy() {
    RemoveItems();
    ReleaseInstance(this, ins);
}

void AchievementsManager::Initlize() {
    MakeItems();
    InitlizeItems();
}

// Destroys the items, so pointers obtained earlier from Find or GetAllItem dangle afterwards, also
// when MakeItems rebuilds the list.
void AchievementsManager::RemoveItems() {
    for (const auto& item : mAchievementItems) item->RevEvent();
    mAchievementItems.clear();
}

void AchievementsManager::MakeItems() {
    // Made again from the table: the old items stop listening first.
    RemoveItems();
    // Items register their own address as event handler, so each is held by unique_ptr and stays
    // put when the vector grows.
    for (const ChartData_Achievements& row : Chart_Achievements::dic())
        mAchievementItems.push_back(std::make_unique<AchievementItem>(row));
}

void AchievementsManager::InitlizeItems() {
    // Reads the store only after every item exists; repeating it adds no second handler, since
    // AddEvent returns while one is active.
    for (const auto& item : mAchievementItems) item->Initlize();
}

std::vector<AchievementItem*> AchievementsManager::GetAllItem() const {
    std::vector<AchievementItem*> all;
    all.reserve(mAchievementItems.size());
    for (const auto& item : mAchievementItems) all.push_back(item.get());
    return all;
}

AchievementItem* AchievementsManager::Find(int id) const {
    for (const auto& item : mAchievementItems)
        if (item->data.id == id) return item.get();
    return nullptr;
}

bool AchievementsManager::HasRewardShowEvent() const {
    for (const auto& item : mAchievementItems)
        if (item->haveToShowRewardEvent) return true;
    return false;
}

std::vector<RewardEventData> AchievementsManager::PopShowEventList() {
    std::vector<RewardEventData> list;
    for (const auto& item : mAchievementItems) {
        if (!item->haveToShowRewardEvent) continue;
        // Clearing the flag hands each reward out once: a second call straight after returns an
        // empty list.
        item->haveToShowRewardEvent = false;
        list.push_back(GameSystem::GetRewardEventData(RewardFromType::Achievements, item->data.id,
                                                      item->data.rewardType, item->data.rewardValue));
    }
    return list;
}

}  // namespace loglark
