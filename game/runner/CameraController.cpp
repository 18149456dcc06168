#include "game/runner/CameraController.h"

#include "game/rules/GameFlow.h"
#include "game/runner/ParentPlayerController.h"
#include "game/runner/PlayerController.h"
#include "game/util/SingleInstance.h"

namespace loglark {

namespace {

// The camera starts catching up only once the runner is this much past initialDeltaX.
constexpr float kCatchUpMargin = 0.5f;

}  // namespace

void CameraController::Awake() {
    TakeInstance(this, ins);
    SaveTransform();
}

void CameraController::OnDestroy() { ReleaseInstance(this, ins); }

void CameraController::SaveTransform() { startPosition = transform()->position(); }

void CameraController::ResetPosition() { transform()->SetPosition(startPosition); }

void CameraController::Play() {
    if (mIsPlaying) return;
    mIsPlaying = true;
    if (playerController) playerTransform = playerController->transform();
    StartCoroutine(MoveCamera());
}

Routine CameraController::MoveCamera() {
    Transform* tn = transform();
    for (;;) {
        const ParentPlayerController* carrier =
            parentPlayerController ? parentPlayerController.get() : ParentPlayerController::ins.get();
        const GameFlow* gm = gameManager ? gameManager.get() : GameFlow::current.get();
        const PlayerController* runner = playerController.get();
        bool move = carrier && runner && playerTransform;
        // A dash scrolls on whatever happens; otherwise the camera waits out turns, deaths and
        // every state but PLAY. A branch ahead does not stop it: that is how a blocked runner
        // falls behind.
        if (move && !carrier->isDash()) {
            move = gm && gm->GetState() == State::PLAY && runner->isPlayerRunning && !runner->isRotatingTrunk &&
                   !runner->touchDisable;
        }
        if (move) {
            defaultCameraSpeed = carrier->parentPlayerMovingSpeed * camSpeedFactor;
            const float d = playerTransform->position().x - tn->position().x - initialDeltaX;
            cameraSpeed = d > kCatchUpMargin ? defaultCameraSpeed + d : defaultCameraSpeed;
            tn->Translate(Vec3::right * (cameraSpeed * Time::deltaTime()), Space::World);
        } else {
            cameraSpeed = 0.0f;
        }
        co_await NextFrame();
    }
}

}  // namespace loglark
