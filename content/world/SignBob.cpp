/*
 * Works out a sign's pose from the seconds since it was enabled. Awake records the rest pose,
 * OnEnable restarts the clock and Update advances it; PoseAt starts from the rest pose each time,
 * so errors never build up.
 */
#include "content/world/SignBob.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace loglark_content {

using namespace engine;

void SignBob::Awake() {
    mRestPosition = transform()->localPosition();
    mRestScale = transform()->localScale();
}

void SignBob::OnEnable() {
    mTime = 0.0f;
    PoseAt(0.0f);
}

void SignBob::Update() {
    mTime += Time::deltaTime();
    PoseAt(mTime);
    if (hideAfter > 0.0f && mTime >= hideAfter) gameObject()->SetActive(false);
}

void SignBob::PoseAt(float t) {
    if (!animate) return;
    // Overshoot a little, then settle.
    const float k = popSeconds > 0.0f ? std::min(t / popSeconds, 1.0f) : 1.0f;
    // Grows from 0, passes full size and lands on 1: k = 0.5 gives about 0.88, k = 0.75 about
    // 1.09.
    const float pop = k < 1.0f ? exact::Sin(k * Mathf::PI * 0.5f) * (1.0f + 0.25f * exact::Sin(k * Mathf::PI)) : 1.0f;
    const float cycle = 2.0f * Mathf::PI * (t / std::max(bobSeconds, 0.01f) + phase);
    Vector3 at = mRestPosition + Vector3(0, bobHeight * exact::Sin(cycle), 0);
    if (orbitRadius > 0.0f) {
        const float a = 2.0f * Mathf::PI * (t / std::max(orbitSeconds, 0.01f) + phase);
        at += Vector3(exact::Cos(a) * orbitRadius, exact::Sin(a) * orbitRadius * 0.35f,
                      exact::Sin(a) * orbitRadius * 0.3f);
    }
    transform()->SetLocalPosition(at);
    transform()->SetLocalScale(mRestScale * pop);
    // Zero spin leaves the rotation untouched; otherwise the x and y angles are overwritten with
    // 0.
    if (spinDegreesPerSecond != 0.0f) transform()->SetLocalEulerAngles({0, 0, spinDegreesPerSecond * t});
}

}  // namespace loglark_content
