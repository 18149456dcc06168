/*
 * Plays an AnimatorController's states on a GameObject, keeping one current state, the unwrapped
 * time spent in it and one flag per trigger. Play and SetTrigger only change that data; Advance
 * consumes a trigger, moves time on, follows exits and then has the clip pose the object. mState
 * is -1 until EnsureStarted picks the default state. EnsureStarted also sizes the flags, so it
 * runs before code that indexes them unchecked.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
RenderRegistry<Animator>& Registry() {
    // Never deleted, so an Animator destroyed during static destruction can still call Remove.
    static auto* registry = new RenderRegistry<Animator>();
    return *registry;
}
// Exit-time transitions a single step may chain through (a zero exit time could loop).
constexpr int kMaxExitsPerStep = 8;
}  // namespace

Animator::~Animator() { Registry().Remove(this); }

const std::vector<Animator*>& Animator::all() { return Registry().items(); }

void Animator::OnEnable() { Registry().Add(this); }

void Animator::OnDisable() {
    Registry().Remove(this);
    // Switching the component off only pauses it; hiding the object rewinds it.
    if (gameObject() && !gameObject()->activeInHierarchy()) {
        // -1 makes the next EnsureStarted enter the default state again.
        mState = -1;
        mTime = 0.0f;
        mTriggers.assign(mTriggers.size(), false);
    }
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    mController = std::move(controller);
    mState = -1;
    mTime = 0.0f;
    // Flags are indexed by the controller's trigger list, so old ones would mean other triggers
    // under a new controller.
    mTriggers.clear();
}

void Animator::EnsureStarted() {
    if (!mController) return;
    // Resizing keeps the flags already set; added ones start false.
    if (mTriggers.size() != mController->triggers().size()) mTriggers.resize(mController->triggers().size(), false);
    if (mState < 0 || mState >= mController->stateCount()) {
        mState = mController->defaultState();
        mTime = 0.0f;
    }
}

float Animator::StateLength() const {
    if (!mController || mState < 0) return 0.0f;
    const auto& clip = mController->state(mState).clip;
    return clip ? clip->length() : 0.0f;
}

float Animator::StateSpeed() const {
    if (!mController || mState < 0) return 1.0f;
    return mController->state(mState).speed;
}

void Animator::Enter(int state, float time) {
    mState = state;
    mTime = time;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return (layer == 0 || layer == -1) && mController && mController->FindState(stateName) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const std::string who = gameObject() ? gameObject()->name() : std::string("?");
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator on \"" + who + "\": no layer " + std::to_string(layer));
        return;
    }
    if (!mController) {
        Log::Warning("Animator on \"" + who + "\": no controller to play \"" + std::string(stateName) + "\"");
        return;
    }
    const int s = mController->FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator on \"" + who + "\": no state \"" + std::string(stateName) + "\"");
        return;
    }
    // Runs before the comparison below, so keeping time in a default state not yet started counts
    // as already playing it.
    EnsureStarted();
    if (normalizedTime == kKeepTime) {
        if (s != mState) Enter(s, 0.0f);
        return;
    }
    Enter(s, 0.0f);
    // StateLength reads mState, so Enter has to come first. 0.25 in a 2 second clip gives 0.5
    // seconds.
    mTime = (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * StateLength();
}

void Animator::SetTrigger(std::string_view name) {
    const int t = mController ? mController->FindTrigger(name) : -1;
    if (t < 0) {
        Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\": no trigger \"" +
                     std::string(name) + "\"");
        return;
    }
    EnsureStarted();
    // The flag stays set until Advance takes a transition on it, or until a reset; setting it
    // twice still gives one transition.
    mTriggers[static_cast<std::size_t>(t)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int t = mController ? mController->FindTrigger(name) : -1;
    if (t >= 0 && static_cast<std::size_t>(t) < mTriggers.size()) mTriggers[static_cast<std::size_t>(t)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int t = mController ? mController->FindTrigger(name) : -1;
    return t >= 0 && static_cast<std::size_t>(t) < mTriggers.size() && mTriggers[static_cast<std::size_t>(t)];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // Unlike Play and HasState, layer -1 is not accepted here and yields the default info.
    if (layer != 0 || !mController || mState < 0 || mState >= mController->stateCount()) return info;
    const AnimatorState& s = mController->state(mState);
    info.name = s.name;
    // mTime is not wrapped, so the normalized time of a looping clip keeps growing: 5 seconds into
    // a 2 second clip is 2.5.
    info.length = StateLength();
    // A state without length is over as soon as it starts.
    info.normalizedTime = info.length > 0.0f ? mTime / info.length : 1.0f;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->isLooping();
    return info;
}

void Animator::Advance(float seconds) {
    EnsureStarted();
    if (!mController || mState < 0) return;

    // Triggered transitions first (the state's own, then any-state ones), one per step.
    for (const AnimatorTransition& tr : mController->transitions()) {
        if (tr.trigger < 0 || (tr.from != -1 && tr.from != mState)) continue;
        if (!mTriggers[static_cast<std::size_t>(tr.trigger)]) continue;
        // Only the transition taken uses up its trigger; other set triggers wait for later steps.
        mTriggers[static_cast<std::size_t>(tr.trigger)] = false;
        Enter(tr.to, 0.0f);
        break;
    }

    // Comes after the triggered transition, so a state just entered gets the whole step at its own
    // speed.
    mTime += seconds * mSpeed * StateSpeed();

    // Exit-time transitions carry the time past the exit into the next state.
    for (int hops = 0; hops < kMaxExitsPerStep; ++hops) {
        const AnimatorTransition* due = nullptr;
        const float length = StateLength();
        // A state without length counts as finished, so exits with a time up to 1 are due at once.
        const float normalized = length > 0.0f ? mTime / length : 1.0f;
        for (const AnimatorTransition& tr : mController->transitions()) {
            if (tr.trigger >= 0 || tr.from != mState || normalized < tr.exitTime) continue;
            due = &tr;
            break;
        }
        if (!due) break;
        // With length 2, exit time 0.75 and mTime 1.8, the exit lies at 1.5 and the next state
        // starts at 0.3.
        const float over = std::max(0.0f, mTime - due->exitTime * length);
        Enter(due->to, over);
    }

    // Looked up after all transitions, so the pose is that of the final state. The clip wraps or
    // clamps mTime itself.
    const auto& clip = mController->state(mState).clip;
    if (clip && gameObject()) clip->SampleAnimation(*gameObject(), mTime);
}

}  // namespace engine
