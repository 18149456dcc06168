#pragma once
// AchievementItem: one achievement of the table at run time. It listens to the one game event
// its code counts, keeps the progress, and on completion hands out its reward at once, reports
// itself to the game service, tells the other achievements and waits for the reward box to
// show the reward.
//
// Progress and completion are stored under "1022dik" + id and "1023211" + id. Codes 5, 6 and 7
// write the progress at every step; the others hold it in memory and write it only when they
// complete, so after a restart they continue from the last written value.
//
// Completion, its stored progress and what the reward stores land in one store transaction
// (AchievementsBatch): a kill leaves the achievement incomplete and unrewarded, or both done.

#include <string>

#include "game/data/ChartData_Achievements.h"

namespace loglark {

class AchievementItem {
public:
    AchievementItem() = default;
    explicit AchievementItem(const ChartData_Achievements& _data) : data(_data) {}
    ~AchievementItem() { RevEvent(); }
    AchievementItem(const AchievementItem&) = delete;
    AchievementItem& operator=(const AchievementItem&) = delete;

    ChartData_Achievements data;
    int value = 0;
    bool isComplete = false;
    // Completed and its reward not shown yet; memory only.
    bool haveToShowRewardEvent = false;
    bool mActiveEvent = false;

    void SetData(const ChartData_Achievements& _data) { data = _data; }
    std::string GetValueKey() const;
    std::string GetCompleteKey() const;

    // Reads the stored progress and completion; an incomplete achievement starts listening.
    void Initlize();
    void AddEvent();
    void RevEvent();
    void Destroy() { RevEvent(); }

    void OnChangedPlayerDist(int n);
    void OnClearMap(int map);
    void OnPurchaseChar(int id);
    void OnAppInstalled_achieveId(int achieveId);
    void OnContinueGame();
    void OnAchievementComplete(int achieveId);
    void OnPurchaseInapp(int inappChartId);
    void OnLightItemAdded(int id);

    void CheckComplete();
    void CheckComplete_DownloadApp();
    void CheckComplete_6_AchievementComplete();
    void SaveValue();
    void SetComplete();
    // The reward's unlock and its event, once the completion is stored (coins are stored with
    // the completion, hidden until the reward box shows them).
    void GiveReward();
    void GoogleAchievementUpdate();

    // Achievements 1 to this id are the ones code 6 waits for.
    static constexpr int kLastCountedByCode6 = 17;

private:
    // A raise walks its handler list as it stood when it began, so it can reach an item that
    // completed on the way (through a nested raise): such a call changes nothing.
    bool Listening() const { return mActiveEvent && !isComplete; }
    // Writes the progress now for the codes that keep it stored at every step.
    void SaveStep();
    // After a step: completes when the condition holds.
    void AfterStep();
    // One more of a counted code, stored, with the completion it brings in the same batch.
    void CountStep();
    // The stored part of the reward, inside the completion's transaction.
    void StoreReward();
};

}  // namespace loglark
