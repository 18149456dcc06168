#pragma once
// Animator: plays the states of an AnimatorController on its object, one layer.
//
// Play(name) switches to a state (a state already playing goes on where it is); Play(name,
// layer, normalizedTime) also sets where in the clip to start. SetTrigger sets a trigger
// that stays set until a transition takes it (or ResetTrigger). The animation pass advances
// the current state by the frame time x speed and poses the object through the clip's
// sampler. A disabled Animator does not advance; deactivating its object sends it back to
// the default state.

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    std::string_view name;        // empty before the first state; valid while the controller lives
    float normalizedTime = 0.0f;  // whole part: loops done; fraction: progress in the clip
    float length = 0.0f;          // seconds of the state's clip
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
public:
    // Play's normalizedTime when the state should start at 0 unless it is already playing.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(std::shared_ptr<AnimatorController> controller) : mController(std::move(controller)) {}
    ~Animator() override;

    // Every enabled Animator on an active object, in the order they were enabled.
    static const std::vector<Animator*>& all();

    AnimatorController* runtimeAnimatorController() const { return mController.get(); }
    const std::shared_ptr<AnimatorController>& controller() const { return mController; }
    // Starts over in the new controller's default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // A state name that does not exist, or a layer other than 0 (or -1 for "the layer"), is
    // logged and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    bool HasState(int layer, std::string_view stateName) const;

    float speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    AnimatorUpdateMode updateMode() const { return mUpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { mUpdateMode = mode; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Advances by `seconds` (before speed), takes due transitions and poses the object.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureStarted();
    void Enter(int state, float time);
    float StateLength() const;
    float StateSpeed() const;

    std::shared_ptr<AnimatorController> mController;
    std::vector<bool> mTriggers;  // one per controller trigger
    int mState = -1;
    float mTime = 0.0f;  // seconds into the current state
    float mSpeed = 1.0f;
    AnimatorUpdateMode mUpdateMode = AnimatorUpdateMode::Normal;
};

}  // namespace engine
