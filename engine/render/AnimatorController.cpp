/*
 * Builds the graph as vectors of states, transitions and triggers that refer to each other by
 * index, so names are resolved once, while building. Nothing here removes or reorders an entry,
 * which keeps an index valid once it is handed out. State and trigger names stay unique because
 * adding one searches for it first. A refused call is logged and leaves the graph unchanged.
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    return std::make_shared<AnimatorController>(std::move(name));
}

int AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    if (const int existing = FindState(name); existing >= 0) {
        Log::Error("AnimatorController \"" + mName + "\": a state \"" + name + "\" is there already");
        return existing;
    }
    // Clips are compared by pointer, so a clip shared by two states is listed once, while two
    // clips of the same name are both kept. This has to come before the next line, which moves
    // `clip` away.
    if (clip && std::find(mClips.begin(), mClips.end(), clip) == mClips.end()) mClips.push_back(clip);
    mStates.push_back(AnimatorState{std::move(name), std::move(clip), speed});
    return static_cast<int>(mStates.size() - 1);
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < mStates.size(); ++i)
        if (mStates[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < mTriggers.size(); ++i)
        if (mTriggers[i] == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddTrigger(std::string_view name) {
    if (const int i = FindTrigger(name); i >= 0) return i;
    mTriggers.emplace_back(name);
    return static_cast<int>(mTriggers.size() - 1);
}

int AnimatorController::StateOrError(std::string_view name, std::string_view role) const {
    const int i = FindState(name);
    if (i < 0)
        Log::Error("AnimatorController \"" + mName + "\": no state \"" + std::string(name) +
                   "\" for the transition's " + std::string(role));
    return i;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int i = StateOrError(name, "default");
    if (i < 0) return false;
    mDefault = i;
    return true;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to, std::string_view trigger) {
    if (trigger.empty()) {
        Log::Error("AnimatorController \"" + mName + "\": a triggered transition needs a trigger name");
        return false;
    }
    // Both names are looked up before either result is tested, so two wrong names give two log
    // entries.
    const int f = StateOrError(from, "source"), t = StateOrError(to, "target");
    if (f < 0 || t < 0) return false;
    // The trigger is declared only here, after both states are known, so a refused transition
    // leaves no stray trigger behind.
    mTransitions.push_back({f, t, AddTrigger(trigger), 1.0f});
    return true;
}

bool AnimatorController::AddAnyStateTransition(std::string_view to, std::string_view trigger) {
    if (trigger.empty()) {
        Log::Error("AnimatorController \"" + mName + "\": a triggered transition needs a trigger name");
        return false;
    }
    const int t = StateOrError(to, "target");
    if (t < 0) return false;
    mTransitions.push_back({-1, t, AddTrigger(trigger), 1.0f});
    return true;
}

bool AnimatorController::AddExitTransition(std::string_view from, std::string_view to, float exitTime) {
    const int f = StateOrError(from, "source"), t = StateOrError(to, "target");
    if (f < 0 || t < 0) return false;
    // A negative exit time becomes 0; one above 1 is kept, so 2.5 means two and a half plays of
    // the clip.
    mTransitions.push_back({f, t, -1, std::max(0.0f, exitTime)});
    return true;
}

float AnimatorController::GetClipLength(std::string_view clipName) const {
    for (const auto& c : mClips)
        if (c->name() == clipName) return c->length();
    return 0.0f;
}

}  // namespace engine
