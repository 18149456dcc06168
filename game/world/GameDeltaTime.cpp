/*
 * Doubles the engine's frame time during a dash; without a carrier the time passes through
 * unchanged.
 */
#include "game/world/GameDeltaTime.h"

#include "engine/core/Time.h"
#include "game/runner/ParentPlayerController.h"

namespace loglark {

float GameDeltaTime::deltaTime() {
    const ParentPlayerController* carrier = ParentPlayerController::ins;
    return Of(engine::Time::deltaTime(), carrier && carrier->isDash());
}

}  // namespace loglark
