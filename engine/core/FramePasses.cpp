/*
 * Runs the passes of a frame in fixed order; both hooks are optional.
 */
#include "engine/core/FramePasses.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

void FramePasses::Behaviour(const Hooks& hooks) {
    World::RunStarts();
    World::RunUpdates();
    RoutineScheduler::Tick();
    if (hooks.afterRoutines) hooks.afterRoutines();
    World::RunLateUpdates();
    if (hooks.afterLateUpdates) hooks.afterLateUpdates();
}

bool FramePasses::End() {
    World::EndFrame();
    // Asked after EndFrame but before the load is processed, since afterwards the request may no
    // longer be pending.
    const bool loading = SceneManager::loadPending();
    SceneManager::ProcessPendingLoad();
    return loading;
}

}  // namespace engine
