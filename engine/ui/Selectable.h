#pragma once
// Selectable: the base of UI controls that can be switched off (Button). A control is
// interactable when its own flag is on and every canvas group above it allows interaction.
// With the ColorTint transition its target graphic is tinted while it is pressed or not
// interactable.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    bool interactable() const { return mInteractable; }
    void SetInteractable(bool v);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    bool IsPressed() const { return mPressed; }

    // The graphic the transition tints: the one set, else the graphic on the same object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return mTransition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return mColors; }
    void SetColors(const ColorBlock& c);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    // Groups can change without telling: the tint is brought up to date once a frame.
    void LateUpdate() override;

protected:
    void ApplyTransition();

private:
    bool mInteractable = true;
    bool mPressed = false;
    // What the groups above said, until a group or the parents change (asked every frame).
    mutable bool mGroupsAllow = true;
    mutable const Transform* mGroupsTransform = nullptr;
    mutable unsigned mGroupsAncestry = 0;
    mutable unsigned mGroupsEpoch = 0;
    Ref<Graphic> mTarget;
    Transition mTransition = Transition::ColorTint;
    ColorBlock mColors;
};

}  // namespace engine
