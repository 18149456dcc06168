#pragma once
// CameraController: the game camera scrolls along the trunk line on its own, a little slower
// than the runner, and catches up when the runner gets too far ahead.

#include "game/Common.h"

namespace loglark {

class GameFlow;
class ParentPlayerController;
class PlayerController;

class CameraController : public Component {
public:
    static inline Ref<CameraController> ins;

    Vector3 startPosition{0, 0, 0};
    float camSpeedFactor = 0.8f;
    Ref<GameFlow> gameManager;
    Ref<ParentPlayerController> parentPlayerController;
    Ref<PlayerController> playerController;
    float cameraSpeed = 0;
    float defaultCameraSpeed = 0;
    float initialDeltaX = 4.0f;
    Ref<Transform> playerTransform;
    bool mIsPlaying = false;

    void Play();
    void ResetPosition();
    void SaveTransform();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine MoveCamera();
};

}  // namespace loglark
