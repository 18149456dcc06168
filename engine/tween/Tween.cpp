/*
 * Applies both forms of Tween::From: it records where the tween is to start, then fixes the start
 * values and shows them at once rather than on the first update.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenRunner;

void Tween::DoFrom(const Vector4* value, detail::ValueKind kind) const {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->kind == TweenKind::Shake || r->kind == TweenKind::Empty || r->kind == TweenKind::Sequence) {
        Log::Warning("Tween: From applies to value, transform and jump tweens only; ignored");
        return;
    }
    if (r->started) {
        Log::Warning("Tween: From after the start values are fixed is ignored");
        return;
    }
    // The kind counts only with a value: From() passes null along with Float, whatever the tween's
    // type.
    if (value && kind != r->valueKind) {
        Log::Error("Tween: From was given a value of another type than the tween's; ignored");
        return;
    }
    if (value) {
        r->hasFromValue = true;
        r->fromValue = *value;
    } else {
        r->fromCurrent = true;
    }
    if (!TweenRunner::TargetAlive(*r)) return;
    // The From fields above are filled before Startup fixes the start values, and ShowStart needs
    // those values.
    TweenRunner::Startup(*r);
    TweenRunner::ShowStart(*r);
}

}  // namespace engine
