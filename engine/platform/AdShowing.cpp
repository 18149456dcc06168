#include "engine/platform/AdShowing.h"

#include <utility>

namespace engine {

AdShowing::AdShowing(Plan plan, std::function<void()> onWatched, std::function<void()> onClosed)
    : mPlan(std::move(plan)), mOnWatched(std::move(onWatched)), mOnClosed(std::move(onClosed)) {}

void AdShowing::Watched() {
    if (mWatched || mClosed) return;
    mWatched = true;
    if (mOnWatched) mOnWatched();
}

void AdShowing::Close() {
    if (mClosed) return;
    mClosed = true;
    // Taken first: the network may drop its last hold on this showing inside the call.
    auto onClosed = std::move(mOnClosed);
    mOnWatched = nullptr;
    if (onClosed) onClosed();
}

}  // namespace engine
