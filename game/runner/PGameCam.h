#pragma once
// PGameCam: the game camera, for the code that converts between game, screen and UI
// positions (the window framework goes through Cam) and for the two shake layers under it.

#include "game/Common.h"

namespace engine {
class Camera;
class Collider2D;
}  // namespace engine

namespace loglark {

class PShake;

class PGameCam : public Component {
public:
    static inline Ref<PGameCam> Ins;

    Transform* mTn = nullptr;
    int mUiLayer = 0;  // layer mask: the camera's culling mask at creation
    Ref<PShake> mShakeLayer1;
    Ref<PShake> mShakeLayer2;
    Ref<Camera> Cam;  // the camera on this object when not set
    float originalOrthographic = 0.0f;

    Vector3 position() const;
    void SetPosition(const Vector3& pos);

    // Remembers the camera's orthographic size as the normal one.
    void Initlize();
    // Half the visible width at the normal size.
    float originalOrthographic_horizontal() const;
    void OnChangedSizeToSmall(float size);
    void OnChangedSizeToNormal(float size);

    // The 2D collider on the layers of mUiLayer under a screen point (pixels, origin at the
    // bottom left), or null.
    Collider2D* Touch2D(const Vector3& screenPosition) const;
    Collider2D* Touch2D(const Vector2& screenPosition) const { return Touch2D(Vector3(screenPosition, 0.0f)); }
    bool IsTouch2D(const Vector3& screenPosition) const { return Touch2D(screenPosition) != nullptr; }
    bool IsTouch2D(const Vector2& screenPosition) const { return Touch2D(screenPosition) != nullptr; }

    // The strong shake on the first layer; the short tick on the second.
    void ShakeCamera();
    void ShakeTouch();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
