#include "game/ui/frame/UiAction.h"

namespace loglark {

UiAction UiAction::From(std::function<void()> fn) {
    static std::uint64_t nextSerial = 1;
    UiAction a;
    if (!fn) return a;
    a.mSerial = nextSerial++;
    a.mFn = std::move(fn);
    return a;
}

void UiAction::operator()() const {
    if (!mFn || expired()) return;
    // Through a copy: the action may drop the list entry that holds it.
    const std::function<void()> fn = mFn;
    fn();
}

bool operator==(const UiAction& a, const UiAction& b) {
    if (!a.mFn || !b.mFn) return !a.mFn && !b.mFn;
    if (a.mSerial != 0 || b.mSerial != 0) return a.mSerial == b.mSerial;
    return a.mTargetId == b.mTargetId && a.mType == b.mType && a.mOp == b.mOp;
}

}  // namespace loglark
