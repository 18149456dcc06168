#include "game/progress/AchievementsBatch.h"

namespace loglark {

AchievementsBatch::AchievementsBatch() {
    if (sDepth == 0) mTransaction.emplace();  // throws when a transaction of another kind is open
    ++sDepth;
}

AchievementsBatch::~AchievementsBatch() {
    --sDepth;
    // An outermost batch left without Commit: the transaction's destructor undoes it.
    if (mTransaction) sWhenCommitted.clear();
}

bool AchievementsBatch::Commit() {
    if (mCommitted) return true;
    mCommitted = true;
    if (!mTransaction) return true;
    const bool written = mTransaction->Commit();
    auto done = std::move(sWhenCommitted);
    sWhenCommitted.clear();
    if (written)
        for (auto& f : done) f();
    return written;
}

void AchievementsBatch::WhenCommitted(std::function<void()> done) {
    if (sDepth == 0) done();
    else sWhenCommitted.push_back(std::move(done));
}

}  // namespace loglark
