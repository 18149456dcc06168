/*
 * Wraps the game camera: it sets the orthographic size, finds the 2D collider under a screen point
 * and passes shakes on to two separate layers. Awake settles which camera is used and copies its
 * culling mask, which Touch2D later uses as its layer filter.
 */
#include "game/runner/PGameCam.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/runner/PShake.h"
#include "game/util/SingleInstance.h"

namespace loglark {

void PGameCam::Awake() {
    TakeInstance(this, Ins);
    mTn = transform();
    if (!Cam) Cam = GetComponent<Camera>();
    if (Cam) mUiLayer = static_cast<int>(Cam->cullingMask());
}

void PGameCam::OnDestroy() { ReleaseInstance(this, Ins); }

Vector3 PGameCam::position() const { return transform()->position(); }

void PGameCam::SetPosition(const Vector3& pos) { transform()->SetPosition(pos); }

void PGameCam::Initlize() {
    if (Cam) originalOrthographic = Cam->orthographicSize();
}

// The orthographic size is half the visible height, so times the aspect it gives half the width: 5
// at 16:9 gives about 8.9. It stays 0 until Initlize has stored a size.
float PGameCam::originalOrthographic_horizontal() const { return originalOrthographic * Screen::aspect(); }

void PGameCam::OnChangedSizeToSmall(float size) {
    if (Cam) Cam->SetOrthographicSize(size);
}

void PGameCam::OnChangedSizeToNormal(float size) {
    if (Cam) Cam->SetOrthographicSize(size);
}

Collider2D* PGameCam::Touch2D(const Vector3& screenPosition) const {
    if (!Cam) return nullptr;
    const Vector3 world = Cam->ScreenToWorldPoint(screenPosition);
    return Physics2D::OverlapPoint({world.x, world.y}, mUiLayer);
}

void PGameCam::ShakeCamera() {
    if (mShakeLayer1) mShakeLayer1->ShakeScreen();
}

void PGameCam::ShakeTouch() {
    if (mShakeLayer2) mShakeLayer2->ShakeTouch();
}

}  // namespace loglark
