/*
 * Puts the physics body, the trigger box and the controller on an object its caller has made, then
 * links controller and carrier to each other.
 */
#include "game/runner/RunnerRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/rules/GameFlow.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"

namespace loglark {

PlayerController* RunnerRig::Build(GameObject* runnerObject, ParentPlayerController* carrier, GameFlow* flow) {
    auto* body = runnerObject->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* box = runnerObject->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // The centre lies half the box's height up, 1.1 / 2 = 0.55, so the box spans 0 to 1.1 above
    // the object's origin.
    box->SetCenter(kBoxCenter);
    box->SetSize(kBoxSize);
    auto* runner = runnerObject->AddComponent<PlayerController>();
    runner->parentPlayerController = carrier;
    runner->gameManager = flow;
    carrier->playerController = runner;
    return runner;
}

}  // namespace loglark
