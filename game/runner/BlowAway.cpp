/*
 * Throws a branch off the line with a jump tween and a scale tween, and destroys it when the
 * scaling completes. Play starts all of it and works once per object; Update then only adds the
 * spin.
 */
#include "game/runner/BlowAway.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/rules/BranchController.h"
#include "game/sound/SoundManager.h"

namespace loglark {

void BlowAway::Play() {
    if (mPlaying) return;
    mPlaying = true;
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
    // Off its parent, so that moving or destroying the parent no longer affects the flight.
    transform()->SetParent(nullptr, true);
    if (auto* growth = gameObject()->GetComponentInChildren<BranchController>(true)) growth->Stop();

    // Where it flies is only a look: it draws from the looks' stream.
    RandomStream& random = Random::Looks();
    // 1 picks the short flight that shrinks to nothing, otherwise it flies farther and grows. From
    // x = 10 it lands at 14 to 17 in the first case, 20 to 23 in the second.
    const int a = random.Range(0, 2);
    const Vector3 from = transform()->position();
    const float dx = a == 1 ? random.Range(4.0f, 7.0f) : random.Range(10.0f, 13.0f);
    const float dz = a == 1 ? 1.0f : -1.0f;
    const auto dy = static_cast<float>(random.Range(-5, -2));
    const float height = random.Range(8.0f, 12.0f);
    Tweens::Jump(transform(), from + Vector3(dx, dy, dz), height, 1, 1.0f).SetEase(Ease::Linear);
    // The callbacks test this reference, since the object may be gone before the tween ends.
    Ref<GameObject> self(gameObject());
    if (a == 1) {
        Tweens::Scale(transform(), Vector3(0, 0, 0), 1.0f).SetEase(Ease::InSine).OnComplete([self] {
            if (self) Destroy(self.get());
        });
    } else {
        Tweens::Scale(transform(), Vector3(3, 3, 3), 1.0f).SetEase(Ease::Linear).OnComplete([self] {
            if (self) Destroy(self.get());
        });
    }
    if (SoundManager::Instance) SoundManager::Instance->PlayObjectHit();
    // Per second, as Update scales it by deltaTime: 180 gives half a turn during the one-second
    // flight.
    mSpin = {random.Range(90.0f, 360.0f), random.Range(90.0f, 360.0f), random.Range(90.0f, 360.0f)};
}

void BlowAway::Update() {
    if (!mPlaying) return;
    Transform* spin = m_rotationTarget ? m_rotationTarget.get() : transform();
    spin->Rotate(mSpin * Time::deltaTime());
}

}  // namespace loglark
