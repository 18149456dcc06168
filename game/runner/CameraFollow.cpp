#include "game/runner/CameraFollow.h"

namespace loglark {

void CameraFollow::Start() {
    if (target) offset = transform()->position() - target->position();
}

void CameraFollow::LateUpdate() {
    // After the target has moved this frame.
    if (!target) return;
    Transform* tn = transform();
    tn->SetPosition(Lerp(tn->position(), target->position() + offset, smoothing * Time::deltaTime()));
}

}  // namespace loglark
