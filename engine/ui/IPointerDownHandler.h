#pragma once
// IPointerDownHandler: implemented by components that want pointer down events from the
// event system (see EventSystem for who receives them).

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace engine
