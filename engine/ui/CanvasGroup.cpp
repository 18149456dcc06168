/*
 * Combines the opacity and input flags of nested groups two ways: Apply carries a state down one
 * group at a time, StateOf climbs from an object towards the root. All groups share one counter,
 * which moves on changes that can alter interactability, so a kept answer is checked by comparing
 * numbers. Alpha and raycast blocking leave it alone.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

namespace {
unsigned gInteractableEpoch = 1;
}  // namespace

unsigned CanvasGroup::interactableEpoch() { return gInteractableEpoch; }

void CanvasGroup::SetInteractable(bool v) {
    // Setting the same value again leaves the counter alone, so kept answers stay valid.
    if (v == mInteractable) return;
    mInteractable = v;
    ++gInteractableEpoch;
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == mIgnoreParentGroups) return;
    mIgnoreParentGroups = v;
    ++gInteractableEpoch;
}

void CanvasGroup::OnEnable() { ++gInteractableEpoch; }
void CanvasGroup::OnDisable() { ++gInteractableEpoch; }

void CanvasGroup::SetAlpha(float alpha) { mAlpha = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha); }

CanvasGroup::State CanvasGroup::Apply(const State& above) const {
    State s = mIgnoreParentGroups ? State{} : above;
    s.alpha *= mAlpha;
    s.interactable = s.interactable && mInteractable;
    s.blocksRaycasts = s.blocksRaycasts && mBlocksRaycasts;
    return s;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject* object) {
    // Walk up, folding the nearest groups last; stop at a group that ignores its parents.
    State s;
    for (const GameObject* g = object; g; g = g->parentObject()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsAlive() || !group->isActiveAndEnabled()) continue;
            s.alpha *= group->mAlpha;
            s.interactable = s.interactable && group->mInteractable;
            s.blocksRaycasts = s.blocksRaycasts && group->mBlocksRaycasts;
            // Ends the climb only after this object's other groups are folded in too.
            stop = stop || group->mIgnoreParentGroups;
        }
        if (stop) break;
    }
    return s;
}

}  // namespace engine
