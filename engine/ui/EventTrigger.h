#pragma once
// EventTrigger: pointer events of an object as lists of listeners, for wiring a scene without
// writing a component (a full-screen touch area that acts on the press, not on the click).

#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    UiEvent onPointerDown;
    UiEvent onPointerUp;
    UiEvent onPointerClick;

    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(); }
};

}  // namespace engine
