#pragma once
// IPointerClickHandler: implemented by components that want pointer click events from the
// event system (see EventSystem for who receives them).

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
