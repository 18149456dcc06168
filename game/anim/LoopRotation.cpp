/*
 * Turns the transform cached in Awake a little each frame: speed 90 over 0.5 s gives 45 degrees.
 */
#include "game/anim/LoopRotation.h"

namespace loglark {

void LoopRotation::Awake() { mTn = transform(); }

void LoopRotation::Update() { mTn->Rotate({0.0f, speed * Time::deltaTime(), 0.0f}, Space::Self); }

}  // namespace loglark
