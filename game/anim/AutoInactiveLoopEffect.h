#pragma once
// AutoInactiveLoopEffect: a burst of particles that switches itself off. Whenever shown, it
// plays its systems for playTime, stops them, waits waitInactive for the last particles to
// fade, then hides its object (game time throughout). Hidden early, it stops them at once.

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/Common.h"

namespace loglark {

class AutoInactiveLoopEffect : public Component {
public:
    std::vector<Ref<ParticleSystem>> particleAll;
    float playTime = 2.0f;
    float waitInactive = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Co_Play();
    void StopAll();
};

}  // namespace loglark
