#pragma once
// Button: calls its onClick listeners when it is clicked: pressed and released over the same
// button while it is interactable (see EventSystem).

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
