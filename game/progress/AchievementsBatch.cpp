#include "game/progress/AchievementsBatch.h"

namespace loglark {

AchievementsBatch::AchievementsBatch() {
    // The outermost one opens a transaction (inside another transaction, it joins that one).
    if (sDepth == 0) mTransaction.emplace();
    ++sDepth;
}

// An outermost batch left without Commit: the transaction's destructor undoes it.
AchievementsBatch::~AchievementsBatch() { --sDepth; }

bool AchievementsBatch::Commit() {
    if (mCommitted) return true;
    mCommitted = true;
    if (!mTransaction) return true;
    return mTransaction->Commit();
}

}  // namespace loglark
