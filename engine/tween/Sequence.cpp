/*
 * Turns calls on a sequence handle into items on its timeline, each with a start time in seconds,
 * and leaves the storing to TweenRunner. The adders check their own record with Usable and a tween
 * to add with ChildUsable, and a failed check leaves the timeline as it was while the chain goes
 * on. Positions come from the record's duration and lastItemStart as they stand at the call, so
 * the order of calls shapes the result.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using detail::TweenRecord;
using detail::TweenRunner;

namespace {

// NaN fails the >= comparison and infinity fails isfinite, so both end up as 0, as negative times
// do.
float CheckedTime(float seconds, const char* what) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Warning(std::string("Sequence: ") + what + " " + std::to_string(seconds) + " is not a time; 0 is used");
    return 0.0f;
}

bool ChildUsable(const TweenRecord* record) {
    if (record) return true;
    Log::Error("Sequence: the tween to add has already ended (or was never made)");
    return false;
}

}  // namespace

bool Sequence::Usable(const char* what) const {
    const TweenRecord* r = Record();
    if (!r) return false;  // ended: a stale handle adds nothing
    if (r->kind != detail::TweenKind::Sequence) {
        Log::Error(std::string("Sequence: ") + what + " on a handle that is not a sequence");
        return false;
    }
    return true;
}

Sequence Sequence::Append(const TweenHandle& tween) const {
    // Usable comes first, so an ended sequence returns quietly without a message about the child.
    if (!Usable("Append") || !ChildUsable(TweenRunner::Find(tween.mIndex, tween.mGeneration))) return *this;
    TweenRunner::Nest(mIndex, tween.mIndex, TweenRunner::At(mIndex).duration, false);
    return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) const {
    if (!Usable("Prepend") || !ChildUsable(TweenRunner::Find(tween.mIndex, tween.mGeneration))) return *this;
    TweenRunner::Nest(mIndex, tween.mIndex, 0.0f, true);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    if (!Usable("Join") || !ChildUsable(TweenRunner::Find(tween.mIndex, tween.mGeneration))) return *this;
    // lastItemStart is 0 in a new record, so joining to an empty sequence places the tween at 0.
    TweenRunner::Nest(mIndex, tween.mIndex, TweenRunner::At(mIndex).lastItemStart, false);
    return *this;
}

Sequence Sequence::Insert(float time, const TweenHandle& tween) const {
    if (!Usable("Insert") || !ChildUsable(TweenRunner::Find(tween.mIndex, tween.mGeneration))) return *this;
    TweenRunner::Nest(mIndex, tween.mIndex, CheckedTime(time, "insert time"), false);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (Usable("AppendInterval")) TweenRunner::AddInterval(mIndex, CheckedTime(seconds, "interval"), false);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (Usable("PrependInterval")) TweenRunner::AddInterval(mIndex, CheckedTime(seconds, "interval"), true);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    // With 0.6 seconds on the timeline the callback is placed at 0.6.
    if (Usable("AppendCallback"))
        TweenRunner::AddCallback(mIndex, TweenRunner::At(mIndex).duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    if (Usable("InsertCallback"))
        TweenRunner::AddCallback(mIndex, CheckedTime(time, "callback time"), std::move(callback));
    return *this;
}

}  // namespace engine
