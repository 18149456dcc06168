/*
 * Answers questions of mode, scale, covered area and drawing camera by walking up to the topmost
 * canvas and using its settings, so a nested canvas agrees with its root. UpdateRootPlacement
 * gathers those answers into a key and, when it differs from the last one, rewrites the root's
 * rect, position, rotation and scale. Scale and area are measured in the drawing camera's pixels,
 * or in the screen's when there is no such camera.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Overlay hit rays start this far in front of the screen, so that elements pushed forward
// along z are still met.
constexpr float kOverlayRayStart = -100000.0f;

// The placement passes ask every frame whether a canvas has one above it.
Canvas* CanvasOn(const GameObject* g) { return g->GetComponent<Canvas>(); }
}  // namespace

// Runs for a canvas already disabled or never enabled too, so UnregisterCanvas has to accept one
// that is not registered.
Canvas::~Canvas() { UiSystem::UnregisterCanvas(this); }

void Canvas::OnEnable() { UiSystem::RegisterCanvas(this); }
void Canvas::OnDisable() { UiSystem::UnregisterCanvas(this); }

// The walk starts at the parent and does not ask whether the canvas found is enabled, so a
// disabled one above still makes this one nested.
bool Canvas::isRootCanvas() const {
    for (const GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (CanvasOn(g)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (Canvas* c = CanvasOn(g)) root = c;
    return root;
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root->mRenderMode;
}

Camera* Canvas::worldCamera() const { return mWorldCamera.get(); }
void Canvas::SetWorldCamera(Camera* camera) { mWorldCamera = camera; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        if (Camera* cam = root->drawingCamera()) {
            w = static_cast<float>(cam->pixelWidth());
            h = static_cast<float>(cam->pixelHeight());
        }
        return scaler->ComputeScaleFactor(w, h);
    }
    return root->mScaleFactor;
}

// Must pick the same pixel size as scaleFactor, since the placement divides this area by that
// factor.
Rect Canvas::coveredRect() const {
    const Canvas* root = rootCanvas();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (Camera* cam = root->drawingCamera()) {
        w = static_cast<float>(cam->pixelWidth());
        h = static_cast<float>(cam->pixelHeight());
    }
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->CoveredRect(w, h);
    return {0.0f, 0.0f, w, h};
}

// The placement divides by the factor, so zero, negative and non-finite input all end up as 1e-4.
void Canvas::SetScaleFactor(float s) { mScaleFactor = std::isfinite(s) && s > 1e-4f ? s : 1e-4f; }

Camera* Canvas::drawingCamera() const {
    const Canvas* root = rootCanvas();
    if (root->mRenderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root->mWorldCamera.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

Ray Canvas::ScreenPointToRay(const Vector2& p) const {
    if (Camera* cam = drawingCamera()) return cam->ScreenPointToRay({p.x, p.y, 0.0f});
    // An overlay is placed with one world unit per screen pixel, so the point's x and y serve as
    // the ray's own.
    return Ray({p.x, p.y, kOverlayRayStart}, {0, 0, 1});
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    Camera* cam = drawingCamera();
    PlacementKey key;
    key.scale = scaleFactor();
    key.mode = cam ? 1 : 0;
    key.width = static_cast<float>(cam ? cam->pixelWidth() : Screen::width());
    key.height = static_cast<float>(cam ? cam->pixelHeight() : Screen::height());
    if (cam) {
        key.distance = mPlaneDistance;
        key.fov = cam->fieldOfView();
        key.ortho = cam->orthographic() ? cam->orthographicSize() : 0.0f;
        key.camera = cam->GetInstanceID();
        key.cameraVersion = cam->transform()->version();
    }
    key.covered = coveredRect();
    // The added 1 keeps a parent at version 0 apart from no parent, which leaves 0 in the key.
    if (const Transform* p = rt->parent()) key.parentVersion = p->version() + 1;
    if (key == mPlacedKey) return;
    mPlacedKey = key;

    const Rect& area = key.covered;
    // An area of 1920 x 1080 pixels at scale 1.5 gives 1280 x 720 canvas units.
    const Vector2 size(area.width / key.scale, area.height / key.scale);
    // From the middle of the screen to the middle of the part covered, in pixels.
    const Vector2 shift = area.center() - Vector2{key.width * 0.5f, key.height * 0.5f};
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    if (!cam) {
        rt->SetRotation(QuaternionIdentity());
        rt->SetPosition({area.center().x, area.center().y, 0.0f});
        rt->SetLocalScale({key.scale, key.scale, key.scale});
    } else {
        // The canvas fills the camera's view at planeDistance.
        const float d = mPlaneDistance;
        // With d 100, a field of view of 60 degrees and 1080 pixels at scale 1.5, the view is
        // about 115.5 units high, k is 115.5 / 720 = 0.16 and perPixel is 0.107. A shift of 50
        // pixels then moves the canvas about 5.3 units.
        const float worldHeight = cam->orthographic()
                                      ? 2.0f * cam->orthographicSize()
                                      : 2.0f * d * exact::Tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        const float k = worldHeight / (key.height / key.scale);
        const float perPixel = worldHeight / key.height;
        const Transform* ct = cam->transform();
        rt->SetRotation(ct->rotation());
        rt->SetPosition(ct->position() + ct->forward() * d + ct->right() * (shift.x * perPixel) +
                        ct->up() * (shift.y * perPixel));
        rt->SetLocalScale({k, k, k});
    }
    // Parents of a root canvas are not UI; its scale is meant in the world.
    if (const Transform* p = rt->parent()) {
        const Vector3 ps = p->lossyScale();
        const Vector3 s = rt->localScale();
        // Dividing by the parent's scale cancels it: 0.16 under a parent scaled by 2 is stored as
        // 0.08. An axis where the parent's scale is 0 is left undivided.
        rt->SetLocalScale({ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z});
    }
    rt->SyncPlacement();
}

}  // namespace engine
