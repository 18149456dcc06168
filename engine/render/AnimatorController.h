#pragma once
// AnimatorController: the states an Animator can be in (each playing one clip) and the
// transitions between them. A transition is taken when its trigger is set (from one state, or
// from any state), or, without a trigger, when its state has played to `exitTime` (normalised:
// 1 is the end of the clip). Transitions are instant: the new state starts at time 0.
//
// Build the states first: a transition naming a state that does not exist is refused with an
// error in the log.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be null: the state then only waits
    float speed = 1.0f;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 for any state
    int to = 0;
    int trigger = -1;  // index into triggers(); -1: on exit time
    float exitTime = 1.0f;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController") : mName(std::move(name)) {}
    static std::shared_ptr<AnimatorController> Create(std::string name = "AnimatorController");

    const std::string& name() const { return mName; }

    // Adds a state and returns its index; the first state added is the default one. A name
    // already in use is refused (logged) and gives the existing index.
    int AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    bool SetDefaultState(std::string_view name);
    bool AddTransition(std::string_view from, std::string_view to, std::string_view trigger);
    bool AddAnyStateTransition(std::string_view to, std::string_view trigger);
    bool AddExitTransition(std::string_view from, std::string_view to, float exitTime = 1.0f);
    // Declares a trigger no transition uses yet (setting an undeclared trigger is logged).
    int AddTrigger(std::string_view name);

    int stateCount() const { return static_cast<int>(mStates.size()); }
    const AnimatorState& state(int index) const { return mStates.at(static_cast<std::size_t>(index)); }
    // -1 when none.
    int FindState(std::string_view name) const;
    int defaultState() const { return mStates.empty() ? -1 : mDefault; }
    const std::vector<AnimatorTransition>& transitions() const { return mTransitions; }
    const std::vector<std::string>& triggers() const { return mTriggers; }
    // -1 when none.
    int FindTrigger(std::string_view name) const;

    // Every clip the states play, each once, in the order of the states.
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return mClips; }
    // The length of the first clip of that name, 0 when none.
    float GetClipLength(std::string_view clipName) const;

private:
    int StateOrError(std::string_view name, std::string_view role) const;

    std::string mName;
    std::vector<AnimatorState> mStates;
    std::vector<AnimatorTransition> mTransitions;
    std::vector<std::string> mTriggers;
    std::vector<std::shared_ptr<AnimationClip>> mClips;
    int mDefault = 0;
};

}  // namespace engine
