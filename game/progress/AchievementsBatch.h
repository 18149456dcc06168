#pragma once
// AchievementsBatch: store writes that must land together with the achievement steps they
// cause, such as a shop row's coins with the shop achievement's count and the bonus character
// it may hand out. The outermost batch opens one store transaction; batches opened inside it
// (an achievement completing on the event of another) join it, so one commit writes them all.
// Store transactions opened inside a batch (a reward paid with coins) join it the same way.
//
//   AchievementsBatch batch;
//   wallet->AddCoins(row.value);
//   GameMessage::Event_PurchaseInapp(row.id);   // the achievements write into the batch
//   batch.Commit();
//
// Leaving the outermost batch without Commit undoes every write made in it (in the store; the
// objects that made them keep their memory).

#include <optional>

#include "engine/prefs/PlayerPrefs.h"

namespace loglark {

class AchievementsBatch {
public:
    AchievementsBatch();
    ~AchievementsBatch();
    AchievementsBatch(const AchievementsBatch&) = delete;
    AchievementsBatch& operator=(const AchievementsBatch&) = delete;

    // The outermost batch commits (false: the store keeps the writes in memory and saves them
    // later); an inner one only marks itself done.
    bool Commit();

    static bool isOpen() { return sDepth > 0; }

private:
    std::optional<engine::PlayerPrefs::Transaction> mTransaction;
    bool mCommitted = false;
    static inline int sDepth = 0;
};

}  // namespace loglark
