#pragma once
// PointerEventData: what the event system tells a handler about one pointer.

#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    // Finger id (0 and up) or -1 for the left mouse button.
    int pointerId = -1;
    // Screen pixels, origin bottom-left: now, and where the press began.
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    // The object under the pointer (the raycast hit) and the object that took the press.
    GameObject* pointerCurrentRaycast = nullptr;
    GameObject* pointerPress = nullptr;
    // The release happened over the object that took the press.
    bool eligibleForClick = false;
};

}  // namespace engine
