/*
 * Tracks whether a control is pressed and allowed to react, and shows that as a tint on its target
 * graphic. Pointer events and setters change the state and then call ApplyTransition, which
 * derives the tint afresh from the current state. LateUpdate repeats this each frame, so the
 * answer from the canvas groups is cached.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    if (v == mInteractable) return;
    mInteractable = v;
    // A press held while switching off must not reappear when the control is switched on again.
    if (!v) mPressed = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    if (!mInteractable) return false;
    const Transform* t = transform();
    const unsigned epoch = CanvasGroup::interactableEpoch();
    // The cached answer holds only for the same transform, ancestry version and group epoch; a
    // change in one of them asks the groups again.
    if (t != mGroupsTransform || t->ancestryVersion() != mGroupsAncestry || epoch != mGroupsEpoch) {
        mGroupsAllow = CanvasGroup::StateOf(gameObject()).interactable;
        mGroupsTransform = t;
        mGroupsAncestry = t->ancestryVersion();
        mGroupsEpoch = epoch;
    }
    return mGroupsAllow;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = mTarget.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic gets no further updates from here, so its tint is cleared or it would stay
    // dimmed.
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTintColor(Colors::white);
    mTarget = g;
    ApplyTransition();
}

void Selectable::SetTransition(Transition t) {
    mTransition = t;
    // ApplyTransition does nothing for None, so the last tint has to be removed here.
    if (t == Transition::None) {
        if (Graphic* g = targetGraphic()) g->SetTintColor(Colors::white);
    }
    ApplyTransition();
}

void Selectable::SetColors(const ColorBlock& c) {
    mColors = c;
    ApplyTransition();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    (void)eventData;
    if (!IsInteractable()) return;
    mPressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    (void)eventData;
    // Released without asking IsInteractable, so a control blocked in mid-press does not stay
    // pressed.
    mPressed = false;
    ApplyTransition();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
    mPressed = false;
    // Set directly, because ApplyTransition could choose the disabled colour.
    if (mTransition == Transition::ColorTint)
        if (Graphic* g = targetGraphic()) g->SetTintColor(mColors.normalColor * mColors.colorMultiplier);
}

void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
    if (mTransition != Transition::ColorTint) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    const Color& c = !IsInteractable() ? mColors.disabledColor : mPressed ? mColors.pressedColor : mColors.normalColor;
    g->SetTintColor(c * mColors.colorMultiplier);
}

}  // namespace engine
