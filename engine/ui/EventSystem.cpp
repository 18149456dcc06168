/*
 * Turns pointer events into handler calls on UI objects. An event first updates the record kept
 * for its pointer id. A press then raycasts the canvases, picks a target at or above the graphic
 * hit and remembers it, and the release raycasts again to decide whether a click follows. Raycasts
 * walk canvases and their entries backwards through the draw order, so the first result is the
 * top-most. Queries such as IsPointerOverGameObject cast again from the recorded positions, so
 * they reflect the UI as it is when asked.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The cast goes from the component to an interface it may also implement, so any component type
// can be a handler. Disabled components do not count, which lets the search go on to a parent.
template <class T>
bool HasHandler(const GameObject* g) {
    for (const auto& c : g->components())
        if (dynamic_cast<T*>(c.get()) && c->IsAlive() && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object at or above `from` with a live handler of that kind.
template <class T>
GameObject* HandlerObject(GameObject* from) {
    // A null `from` skips the loop and gives null, so callers can pass a raycast miss straight in.
    for (GameObject* g = from; g; g = g->parentObject())
        if (g->activeInHierarchy() && HasHandler<T>(g)) return g;
    return nullptr;
}

// Calls every live handler of that kind on the object. The handlers are gathered first: one
// of them may add or destroy components. A tap's handlers fit in place (no allocation per tap).
template <class T, class Call>
void Execute(GameObject* g, Call call) {
    if (!g) return;
    constexpr std::size_t kInPlace = 8;
    Ref<Component> inPlace[kInPlace];
    std::size_t count = 0;
    std::vector<Ref<Component>> more;
    for (const auto& c : g->components()) {
        // Only kind and liveness are tested while gathering. Whether a handler is enabled is asked
        // just before its call, so one that an earlier handler switches off is skipped, and one
        // switched on still runs.
        if (!dynamic_cast<T*>(c.get()) || !c->IsAlive()) continue;
        // The first eight go in the array and a ninth starts the vector. Running the array first
        // keeps component order.
        if (count < kInPlace)
            inPlace[count++] = c.get();
        else
            more.emplace_back(c.get());
    }
    auto run = [&](const Ref<Component>& h) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) return;
        call(*dynamic_cast<T*>(c));
    };
    for (std::size_t i = 0; i < count; ++i) run(inPlace[i]);
    for (const Ref<Component>& h : more) run(h);
}

bool IsPrimary(const InputEvent& e) { return e.isTouch() || (e.isMouse() && e.pointerId == InputEvent::kMouseLeft); }

}  // namespace

EventSystem* EventSystem::current() {
    static EventSystem instance;
    return &instance;
}

void EventSystem::Process() { current()->ProcessEvents(Input::frameEvents()); }

// Records stay until Reset, so a lifted pointer keeps its last position. Adding one may move the
// others in memory: don't hold a returned reference across a call with a new id.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (auto& p : mPointers)
        if (p.id == id) return p;
    Pointer& p = mPointers.emplace_back();
    p.id = id;
    return p;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    for (const auto& p : mPointers)
        if (p.id == id) return &p;
    return nullptr;
}

void EventSystem::ProcessEvents(const std::vector<InputEvent>& events) {
    if (!mEnabled) return;
    for (const InputEvent& e : events) {
        if (!e.isPointer() || !IsPrimary(e)) continue;
        Pointer& p = PointerFor(e.pointerId);
        // Stored before the switch, so event types without a case still update the position that
        // later queries use.
        p.position = e.position;
        mLastPointer = e.pointerId;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (p.down) Release(p, true);  // a press we never saw end
                // Set after the Release above, which still has to report where the earlier press
                // began.
                p.pressPosition = e.position;
                Press(p);
                break;
            case InputEvent::Type::PointerUp:
                // An up without a recorded press does nothing, as when SetEnabled(false) has
                // already ended that press.
                if (p.down) Release(p, false);
                break;
            case InputEvent::Type::PointerCancel:
                if (p.down) Release(p, true);
                break;
            default: break;
        }
    }
}

// The pointer counts as down even when nothing was hit; the press target is then null and Release
// calls no handler.
void EventSystem::Press(Pointer& p) {
    GameObject* hit = RaycastTop(p.position);
    p.down = true;
    p.rawPress = hit;
    PointerEventData data;
    data.pointerId = p.id;
    data.position = p.position;
    data.pressPosition = p.pressPosition;
    data.pointerCurrentRaycast = hit;
    GameObject* target = HandlerObject<IPointerDownHandler>(hit);
    if (target) {
        data.pointerPress = target;
        // Recorded before the handlers run, so pressedObject() called from one of them already
        // gives this target.
        p.press = target;
        Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // With no down handler at or above the hit, the click handler's object holds the press. It
        // gets no down call, but gets the up and perhaps the click.
        p.press = HandlerObject<IPointerClickHandler>(hit);
    }
}

// The record is cleared before any handler runs, so a handler that disables the event system does
// not cause a second release of this press. A cancelled release skips the raycast, leaving the hit
// null and the click ruled out.
void EventSystem::Release(Pointer& p, bool cancelled) {
    GameObject* press = p.press.get();
    p.down = false;
    p.press = nullptr;
    p.rawPress = nullptr;
    GameObject* hit = cancelled ? nullptr : RaycastTop(p.position);
    GameObject* clickTarget = cancelled ? nullptr : HandlerObject<IPointerClickHandler>(hit);
    PointerEventData data;
    data.pointerId = p.id;
    data.position = p.position;
    data.pressPosition = p.pressPosition;
    data.pointerCurrentRaycast = hit;
    data.pointerPress = press;
    // Pressing a button's label and lifting over its icon is a click if both searches climb to the
    // button. If a child took the press with a down handler and only its parent handles clicks,
    // the two objects differ and no click follows.
    data.eligibleForClick = press && clickTarget == press;
    if (!press) return;
    // The raw pointer can't tell that an up handler destroyed the object. This reference can, so
    // it is tested before `press` is used again.
    Ref<GameObject> pressRef = press;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The up handlers may have destroyed or hidden it; a click needs it still there.
    if (data.eligibleForClick && pressRef && press->activeInHierarchy())
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::RaycastCanvas(Canvas* canvas, int sortingIndex, const Vector2& screenPoint,
                                std::vector<RaycastResult>& out) const {
    const Ray ray = canvas->ScreenPointToRay(screenPoint);
    const auto& entries = canvas->entries();
    // The index is tested before it is decremented: three entries are visited as 2, 1, 0, and an
    // empty list is skipped without the unsigned index wrapping into the loop.
    for (std::size_t gi = entries.size(); gi-- > 0;) {
        const Canvas::Entry& e = entries[gi];
        Graphic* g = e.graphic;
        if (!g->raycastTarget() || !e.state.blocksRaycasts) continue;
        RectTransform* rt = g->rectTransform();
        Vector2 local;
        // The ray is first brought into the rect's own coordinates; only then can the bounds and
        // the graphic's own shape be tested.
        if (!rt || !rt->RayToLocalPoint(ray.origin, ray.direction, local)) continue;
        if (!rt->ContainsLocalPoint(local) || !g->IsRaycastLocationValid(local)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.canvas = canvas;
        r.depth = static_cast<int>(gi);
        r.sortingIndex = sortingIndex;
        r.screenPosition = screenPoint;
        r.worldPosition = rt->TransformPoint({local.x, local.y, 0.0f});
        out.push_back(r);
    }
}

// Top-most first, in the reverse of the order the renderer draws: overlays over every camera,
// then cameras from the highest depth down, each camera's canvases in their own order.
void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    UiSystem::UpdateOrder();
    const auto& sorted = UiSystem::canvasesInDrawOrder();
    // Canvases without a drawing camera are the overlays. With a camera canvas at 0 and overlays
    // at 1 and 2, results come from 2, then 1, then 0.
    for (std::size_t ci = sorted.size(); ci-- > 0;)
        if (!sorted[ci]->drawingCamera()) RaycastCanvas(sorted[ci], static_cast<int>(ci), screenPoint, out);
    DrawList::CamerasInDrawOrder(mCameras);
    for (std::size_t k = mCameras.size(); k-- > 0;) {
        Camera* camera = mCameras[k];
        if (!camera->pixelRect().Contains(screenPoint)) continue;  // drawn only inside its viewport
        for (std::size_t ci = sorted.size(); ci-- > 0;)
            if (sorted[ci]->drawingCamera() == camera)
                RaycastCanvas(sorted[ci], static_cast<int>(ci), screenPoint, out);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) const {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

// Collects every hit into the shared mHits and takes the first, so each call overwrites the
// previous call's results.
GameObject* EventSystem::RaycastTop(const Vector2& screenPoint) const {
    RaycastAll(screenPoint, mHits);
    return mHits.empty() ? nullptr : mHits.front().gameObject;
}

// An id with no record gives false. A lifted pointer is tested at its last known position.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && RaycastTop(p->position) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& p : mPointers)
        if (p.down && RaycastTop(p.position)) return true;
    // Before the first event the last id is -1 and has no record, so the answer is false.
    return IsPointerOverGameObject(mLastPointer);
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && p->down ? p->press.get() : nullptr;
}

// Held presses end as cancelled: their targets get OnPointerUp but no click.
void EventSystem::SetEnabled(bool on) {
    if (on == mEnabled) return;
    if (!on)
        for (auto& p : mPointers)
            if (p.down) Release(p, true);
    mEnabled = on;
}

// Unlike SetEnabled(false), this drops held presses without calling any handler.
void EventSystem::Reset() {
    mPointers.clear();
    mHits.clear();
    mEnabled = true;
    mLastPointer = -1;
}

}  // namespace engine
