/*
 * Publishes the scene's UI camera and converts points through screen or viewport coordinates. With
 * a camera missing, the conversions hand back the input coordinates and the touch test answers no.
 */
#include "game/ui/frame/PUiCam.h"

#include "engine/physics/Physics2D.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void PUiCam::Awake() {
    TakeInstance(this, ins);
    if (cam) _uiLayer = static_cast<int>(cam->cullingMask());
}

void PUiCam::OnDestroy() { ReleaseInstance(this, ins); }

Camera* PUiCam::GameCamera() { return Camera::main(); }

bool PUiCam::IsUiTouch2D(Vector2 pos) const {
    if (!cam) return false;
    const Vector3 w = cam->ScreenToWorldPoint({pos.x, pos.y, 0.0f});
    // Both corners are the same point, so the area test checks a single spot.
    return Physics2D::OverlapArea({w.x, w.y}, {w.x, w.y}, _uiLayer) != nullptr;
}

Vector3 PUiCam::WorldToUi(Vector3 worldPosition) const {
    Camera* game = GameCamera();
    if (!cam || !game) return worldPosition;
    return cam->ViewportToWorldPoint(game->WorldToViewportPoint(worldPosition));
}

Vector3 PUiCam::ScreenToUi(Vector2 screenPos) const {
    if (!cam) return {screenPos.x, screenPos.y, 0.0f};
    return cam->ScreenToWorldPoint({screenPos.x, screenPos.y, 0.0f});
}

}  // namespace loglark
