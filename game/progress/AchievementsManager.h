#pragma once
// AchievementsManager: holds the achievements, one AchievementItem per row of the achievement
// table in row order, and the rewards they wait to show. Made once per process by Ready() (the
// game flow's preparation, before the characters load); survives scene loads.
//
//   AchievementsManager::Ready();
//   if (AchievementsManager::ins->HasRewardShowEvent())
//       UiResultRewardBox::ins->In_BringIn(AchievementsManager::ins->PopShowEventList());

#include <memory>
#include <vector>

#include "game/Common.h"
#include "game/progress/AchievementItem.h"
#include "game/progress/RewardEventData.h"

namespace loglark {

class AchievementsManager : public Component {
public:
    static inline Ref<AchievementsManager> ins;

    // In row order; an item keeps its address for as long as the manager lives (the event
    // lists hold it).
    std::vector<std::unique_ptr<AchievementItem>> mAchievementItems;

    static AchievementsManager* Ready();
    void Initlize();
    void MakeItems();
    void InitlizeItems();

    // A new list of every item, in order.
    std::vector<AchievementItem*> GetAllItem() const;
    // The item of that achievement id, or null.
    AchievementItem* Find(int id) const;
    bool HasRewardShowEvent() const;
    // The rewards waiting to be shown, in order, each handed out once.
    std::vector<RewardEventData> PopShowEventList();

    void Awake() override;
    void OnDestroy() override;

private:
    void RemoveItems();
};

}  // namespace loglark
