/*
 * Applies a small turn each frame to the transform cached in Start.
 */
#include "game/anim/AutoSpin.h"

namespace loglark {

void AutoSpin::Start() { myTn = transform(); }

void AutoSpin::Update() {
    const float length = glm::length(axis);
    if (length <= 0.0f || speed == 0.0f) return;
    // Dividing by length makes the axis a unit vector, so its size does not affect the speed.
    myTn->SetLocalRotation(myTn->localRotation() * AngleAxis(speed * Time::deltaTime(), axis / length));
}

}  // namespace loglark
