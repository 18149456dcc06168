#include "game/progress/AchievementsBatch.h"

namespace loglark {

AchievementsBatch::AchievementsBatch() {
    if (sDepth == 0) mTransaction.emplace();  // throws when a transaction of another kind is open
    ++sDepth;
}

AchievementsBatch::~AchievementsBatch() {
    --sDepth;
    // An outermost batch left without Commit: the transaction's destructor undoes it.
}

bool AchievementsBatch::Commit() {
    if (mCommitted) return true;
    mCommitted = true;
    if (!mTransaction) return true;
    return mTransaction->Commit();
}

}  // namespace loglark
