#pragma once
// SignStack: the runner's signs (joy, sweat, a slowing dash, the flip of the turn, a coin, the
// morning) kept apart and in view. Shown signs stand in a small stack above the runner's head,
// the newest nearest it, one slot each, so two shown at once never overlap; the stack, and
// each sign, is kept inside the camera's view (KeepInView's margin) when the runner is near
// or past the screen's edge.
//
// KeepInView: a look kept inside the view by a margin, at the place its owner gives it where
// that fits (the screen-out's star burst, set once at the runner's death).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}

namespace loglark_content {

class KeepInView : public engine::Component {
public:
    // Of the screen's height: how far from every edge a look's centre stays.
    float margin = 0.1f;

    // `world` moved, at its depth, to within `margin` of the edges of `camera`'s view.
    static engine::Vector3 Clamp(const engine::Camera& camera, const engine::Vector3& world, float margin);

    void LateUpdate() override;

private:
    engine::Vector3 mWanted{0, 0, 0};
    engine::Vector3 mWritten{0, 0, 0};
    bool mHasWritten = false;
};

class SignStack : public engine::Component {
public:
    engine::Ref<engine::Transform> anchor;  // the runner's carrier
    engine::Vector3 above{0, 1.6f, 0};      // the first slot, from the anchor
    float spacing = 0.62f;                  // between slots, upwards
    float margin = 0.1f;

    void Add(engine::GameObject* sign);
    void LateUpdate() override;

    // Shown: active, with some sprite of it drawn at a visible size and alpha.
    static bool Shown(const engine::GameObject& sign);
    // Within half a view of the view's edges, in front of the camera.
    static bool NearView(const engine::Camera& camera, const engine::Vector3& world);

private:
    struct Member {
        engine::Ref<engine::GameObject> sign;
        bool shown = false;
        long order = 0;
    };
    std::vector<Member> mMembers;
    long mNext = 0;
};

}  // namespace loglark_content
