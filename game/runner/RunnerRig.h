#pragma once
// RunnerRig: the runner's own object as a run has it, built in one place for the run scene and
// the tests alike, so that what the rules meet (the box the branches and pickups touch) is the
// same in both: a kinematic body, a trigger box of the runner's size standing on its feet, and
// the controller wired to its carrier and the flow. The looks (trail, signs) are the caller's.
//
//   GameObject* runnerObject = GameObject::Create("Player");
//   runnerObject->transform()->SetParent(carrier->transform(), false);
//   PlayerController* runner = RunnerRig::Build(runnerObject, carrier, flow);

#include "engine/math/Math.h"
#include "game/Common.h"

namespace loglark {

class GameFlow;
class ParentPlayerController;
class PlayerController;

class RunnerRig {
public:
    static constexpr Vector3 kBoxSize{0.5f, 1.1f, 0.5f};
    static constexpr Vector3 kBoxCenter{0.0f, 0.55f, 0.0f};  // the box's foot at the runner's feet

    // Adds the body, the box and the controller to `runnerObject` and wires the controller
    // to `carrier` (and back) and to `flow`.
    static PlayerController* Build(GameObject* runnerObject, ParentPlayerController* carrier, GameFlow* flow);
};

}  // namespace loglark
