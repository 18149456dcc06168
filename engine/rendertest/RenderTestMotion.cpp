/*
 * Spins its object about the world's vertical axis and moves it round a circle, both by frame
 * time.
 */
#include "engine/rendertest/RenderTestMotion.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void RenderTestMotion::Update() {
    const float dt = Time::deltaTime();
    if (spinDegreesPerSecond != 0.0f) transform()->Rotate({0, spinDegreesPerSecond * dt, 0}, Space::World);
    if (orbitDegreesPerSecond != 0.0f && radius > 0.0f) {
        mAngle += orbitDegreesPerSecond * dt;
        const float a = mAngle * Mathf::Deg2Rad;
        // The height follows twice the angle, so it rises and falls twice in each round.
        transform()->SetPosition(center +
                                 Vector3(std::cos(a) * radius, std::sin(a * 2.0f) * bob, std::sin(a) * radius));
    }
}

}  // namespace engine
