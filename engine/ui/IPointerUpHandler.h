#pragma once
// IPointerUpHandler: implemented by components that want pointer up events from the
// event system (see EventSystem for who receives them).

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine
