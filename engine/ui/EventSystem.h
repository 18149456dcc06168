#pragma once
// EventSystem: routes this frame's pointer presses to the UI.
//
// Process() runs once a frame, right after Input::BeginFrame, and walks Input::frameEvents()
// in order (two taps in one frame are two clicks). Only the primary pointers count: touches
// and the left mouse button.
//
// A press goes to the top-most graphic under the pointer that is a raycast target (what is
// drawn last is on top: overlay canvases over every camera, cameras by depth, then canvas
// order within a camera, then hierarchy order), skipping inactive objects, disabled
// graphics and graphics under a canvas group that does not block raycasts. A graphic under a
// group that is not interactable still catches the press, so a disabled button swallows it.
// From the graphic hit, the press goes to the nearest object at or above it with an
// IPointerDownHandler (or, lacking one, an IPointerClickHandler); that object gets
// OnPointerUp when the pointer lifts, and OnPointerClick if the pointer lifts over it again
// (its click handler is the one nearest to the graphic then under the pointer). A cancelled
// touch gets OnPointerUp and no click.

#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // Place in its canvas's draw order, and the canvas's place among canvases.
    int depth = -1;
    int sortingIndex = -1;
    Vector2 screenPosition{0, 0};
    // Where the pointer's ray meets the graphic, in the world.
    Vector3 worldPosition{0, 0, 0};
};

class EventSystem {
public:
    // The one event system.
    static EventSystem* current();
    // Routes this frame's pointer events (Input::frameEvents()).
    static void Process();

    // Routes the given events (what Process does with the frame's events).
    void ProcessEvents(const std::vector<InputEvent>& events);

    // Everything under a screen point that catches pointers, top-most first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out) const;
    // The top-most such object, or null.
    GameObject* RaycastTop(const Vector2& screenPoint) const;

    // Whether the pointer is over a UI element that catches pointers: the given one (finger
    // id, or -1 for the mouse), or, without an id, any pointer held down or last seen.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    // While off, Process ignores events (and presses in progress are dropped).
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool on);

    // The object a pointer's press went to, while it is held; null otherwise.
    GameObject* pressedObject(int pointerId) const;

    // Forgets every pointer (tests, scene changes).
    void Reset();

private:
    struct Pointer {
        int id = -1;
        Vector2 position{0, 0};
        Vector2 pressPosition{0, 0};
        bool down = false;
        Ref<GameObject> press;     // took the press (down handler, else click handler)
        Ref<GameObject> rawPress;  // the object hit by the press
    };
    Pointer& PointerFor(int id);
    const Pointer* FindPointer(int id) const;
    void Press(Pointer& p);
    void Release(Pointer& p, bool cancelled);
    void RaycastCanvas(Canvas* canvas, int sortingIndex, const Vector2& screenPoint,
                       std::vector<RaycastResult>& out) const;

    std::vector<Pointer> mPointers;
    mutable std::vector<RaycastResult> mHits;
    mutable std::vector<Camera*> mCameras;
    bool mEnabled = true;
    int mLastPointer = -1;
};

}  // namespace engine
