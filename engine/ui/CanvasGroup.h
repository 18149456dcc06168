#pragma once
// CanvasGroup: alpha, interactability and raycast blocking for a whole subtree of UI.
//
// The effective values multiply down the tree: an element's alpha is the product of the
// alphas of the enabled groups on it and above it, and it is interactable (raycastable)
// only if all of them are. A group with ignoreParentGroups stops the walk up at itself.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    // What the enabled groups on an object and its ancestors add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    float alpha() const { return mAlpha; }
    // Kept within 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { mBlocksRaycasts = v; }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v);

    // Folds this group into the state of the groups above it.
    State Apply(const State& above) const;

    static State StateOf(const GameObject* object);
    // Bumped whenever what StateOf says of interactability may have changed anywhere: a group's
    // interactable or ignoreParentGroups flag, a group switched on or off (with the hierarchy's
    // own versions, for answers kept between frames).
    static unsigned interactableEpoch();

    void OnEnable() override;
    void OnDisable() override;

private:
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine
