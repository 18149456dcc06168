#pragma once
// PUiCam: the camera that draws the UI, and conversions between the screen, the game world and
// the UI world.
//
// The game camera is the scene's main camera (the one tagged "MainCamera").

#include <cstdint>

#include "engine/render/Camera.h"
#include "game/Common.h"

namespace loglark {

class PUiCam : public Component {
public:
    static inline Ref<PUiCam> ins;

    // Set in the layout.
    Ref<Camera> cam;
    // Layers of the UI's 2D colliders; taken from the camera's culling mask at creation.
    int _uiLayer = 0;

    // A UI 2D collider lies under the screen position.
    bool IsUiTouch2D(Vector2 pos) const;
    // A game-world point, through the game camera's viewport, into the UI world.
    Vector3 WorldToUi(Vector3 worldPosition) const;
    // A screen position into the UI world (z 0 before the conversion).
    Vector3 ScreenToUi(Vector2 screenPos) const;

    // The camera of the game world, or null.
    static Camera* GameCamera();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
