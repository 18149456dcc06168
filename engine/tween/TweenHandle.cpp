/*
 * Answers queries and carries out commands on a tween by looking up its pooled record afresh in
 * each call, so no record pointer is kept between calls. Playback commands go on to TweenRunner,
 * while the DoSet methods write straight into the record. Settings that a sequence takes over for
 * its nested tweens pass through Editable, which refuses them; the others use Record and also work
 * on nested tweens.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using detail::TweenRecord;
using detail::TweenRunner;

// The generation must match as well as the slot, so a handle to an ended tween doesn't reach a
// later one in the same slot.
TweenRecord* TweenHandle::Record() const { return TweenRunner::Find(mIndex, mGeneration); }

TweenRecord* TweenHandle::Editable(const char* what) const {
    TweenRecord* r = Record();
    if (!r) return nullptr;  // ended: settings on a stale handle are harmless
    if (r->parent != detail::kNoTween) {
        Log::Warning(std::string("Tween: ") + what + " of a tween inside a sequence is set by the sequence; ignored");
        return nullptr;
    }
    return r;
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    if (!r || r->complete) return false;
    // A nested tween's own paused flag isn't read here, since its sequence moves it.
    if (r->parent != detail::kNoTween) {
        const TweenRecord& s = TweenRunner::At(r->parent);
        return !s.paused && !s.complete;
    }
    return !r->paused;
}

bool TweenHandle::IsPaused() const {
    const TweenRecord* r = Record();
    return r && r->paused;
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Record();
    return r && r->complete;
}

bool TweenHandle::IsNested() const {
    const TweenRecord* r = Record();
    return r && r->parent != detail::kNoTween;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    // A zero-length loop leaves here too, which keeps the division below from dividing by zero.
    if (includeLoops || r->duration <= 0.0f) return static_cast<float>(r->elapsed);
    // At the end of a whole loop the remainder below would be 0: with three loops of 2 seconds, 6
    // - 3 * 2 = 0. A complete tween therefore reports the full loop.
    if (r->complete) return r->duration;
    // With a duration of 2 and 5 seconds elapsed, floor(2.5) is 2, so 5 - 2 * 2 = 1 second into
    // the current loop.
    return static_cast<float>(r->elapsed - std::floor(r->elapsed / r->duration) * r->duration);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.0f;
    if (!includeLoops) return r->duration;
    // Endless loops are stored as -1, which would make the product below negative.
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return r->duration * static_cast<float>(r->loops);
}

float TweenHandle::Delay() const {
    const TweenRecord* r = Record();
    return r ? r->delay : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

int TweenHandle::Loops() const {
    const TweenRecord* r = Record();
    return r ? r->loops : 0;
}

void TweenHandle::Restart(bool includeDelay) const {
    // TweenRunner gets the bare slot number without the generation, so the handle is checked
    // first, here and in the commands below.
    if (Record()) TweenRunner::Restart(mIndex, includeDelay);
}

void TweenHandle::Complete() const {
    if (Record()) TweenRunner::Complete(mIndex);
}

void TweenHandle::Kill(bool complete) const {
    if (Record()) TweenRunner::Kill(mIndex, complete);
}

void TweenHandle::Goto(float time, bool andPlay) const {
    if (Record()) TweenRunner::Goto(mIndex, time, andPlay);
}

void TweenHandle::DoSetEase(Ease ease, float overshootOrAmplitude, float period) const {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->kind == detail::TweenKind::Sequence) {
        Log::Warning("Sequence: a sequence runs its timeline linearly; SetEase is ignored");
        return;
    }
    r->ease = ease;
    r->overshootOrAmplitude = overshootOrAmplitude;
    r->period = period;
    // Drops a function set earlier, so that the named curve and its parameters are what remains.
    r->customEase = nullptr;
}

void TweenHandle::DoSetEase(EaseFunction ease) const {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->kind == detail::TweenKind::Sequence) {
        Log::Warning("Sequence: a sequence runs its timeline linearly; SetEase is ignored");
        return;
    }
    r->customEase = std::move(ease);
}

void TweenHandle::DoSetDelay(float seconds) const {
    TweenRecord* r = Editable("the delay");
    if (!r) return;
    // Either sign of a begun tween is enough: OnStart's moment has passed, or part of the delay
    // has already run.
    if (r->startFired || r->elapsedDelay > 0.0) {
        Log::Warning("Tween: SetDelay after the tween has begun is ignored");
        return;
    }
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Tween: delay " + std::to_string(seconds) + " is not a time; 0 is used");
        seconds = 0.0f;
    }
    r->delay = seconds;
}

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
    TweenRecord* r = Editable("the loops");
    if (!r) return;
    // Any negative count becomes -1 and 0 becomes 1, so -5 loops for ever and 0 plays once. The
    // stored count is thus never 0.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
}

void TweenHandle::DoSetRelative(bool relative) const {
    TweenRecord* r = Record();
    if (!r) return;
    if (r->started) {
        Log::Warning("Tween: SetRelative after the start values are fixed is ignored");
        return;
    }
    r->relative = relative;
}

void TweenHandle::DoSetUpdate(UpdateType type, bool ignoreTimeScale) const {
    TweenRecord* r = Editable("the update mode");
    if (!r) return;
    r->updateType = type;
    r->ignoreTimeScale = ignoreTimeScale;
}

void TweenHandle::DoSetUpdate(bool ignoreTimeScale) const {
    TweenRecord* r = Editable("the update mode");
    // The update type stays as it was; the overload above replaces both settings.
    if (r) r->ignoreTimeScale = ignoreTimeScale;
}

void TweenHandle::DoSetTarget(Object* target) const {
    TweenRecord* r = Record();
    if (!r) return;
    // Kept apart from the reference to record whether a binding was asked for; passing null
    // removes the binding.
    r->hasTarget = target != nullptr;
    r->target = target;
}

void TweenHandle::DoSetId(std::string id) const {
    if (TweenRecord* r = Record()) r->id = std::move(id);
}

void TweenHandle::DoSetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Editable("auto-kill")) r->autoKill = autoKill;
}

// The numbers match those passed by OnStart to OnKill in TweenControls, so both places must change
// together. Each event holds one callback, and setting it again replaces the earlier one.
void TweenHandle::DoSetCallback(int which, TweenCallback callback) const {
    TweenRecord* r = Record();
    if (!r) return;
    switch (which) {
        case 0: r->onStart = std::move(callback); break;
        case 1: r->onUpdate = std::move(callback); break;
        case 2: r->onStepComplete = std::move(callback); break;
        case 3: r->onComplete = std::move(callback); break;
        default: r->onKill = std::move(callback); break;
    }
}

void TweenHandle::DoPause(bool paused) const {
    // Serves both Pause and Play; a nested tween is refused with a warning, as it pauses and plays
    // with its sequence.
    if (TweenRecord* r = Editable("pausing")) r->paused = paused;
}

}  // namespace engine
