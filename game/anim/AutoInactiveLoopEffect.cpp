/*
 * Runs each burst as one coroutine started on enable; StopAll serves both its timed end and the
 * disable path.
 */
#include "game/anim/AutoInactiveLoopEffect.h"

namespace loglark {

void AutoInactiveLoopEffect::OnEnable() { StartCoroutine(Co_Play()); }

void AutoInactiveLoopEffect::OnDisable() { StopAll(); }

Routine AutoInactiveLoopEffect::Co_Play() {
    for (const Ref<ParticleSystem>& system : particleAll)
        if (system) system->Play();
    // With the default times the object hides 2 + 2 = 4 seconds after it is shown.
    co_await WaitForSeconds(playTime);
    StopAll();
    co_await WaitForSeconds(waitInactive);
    gameObject()->SetActive(false);
}

void AutoInactiveLoopEffect::StopAll() {
    for (const Ref<ParticleSystem>& system : particleAll)
        if (system) system->Stop();
}

}  // namespace loglark
