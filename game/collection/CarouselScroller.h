#pragma once
// CarouselScroller: what the character and the lantern carousels share. Every model stands on
// a line along x, `characterSpace` apart; a drag moves the line at a speed that follows the
// finger's, and on release it glides (`snapTime`) until the model nearest the centre stands in
// the middle, enlarged (`maxScale`) and moved `moveForwardAmount` along z (towards the camera:
// a camera on the -z side takes a negative amount). A flick carries on a little before the nearest is taken, as the
// line would coast. The arrows on screen and the left and right keys glide one model over. The centred model spins
// while it is owned; a drag turns it back to its rest rotation.
//
// Subclasses say which models are owned and what to show when the centred model changes.

#include <vector>

#include "game/Common.h"

namespace loglark {

class CarouselScroller : public Component {
public:
    // Settings (the scene layout may change them).
    float minScale = 1.0f;
    float maxScale = 1.5f;
    float characterSpace = 3.0f;
    float moveForwardAmount = 2.0f;
    float swipeThresholdX = 5.0f;
    float swipeThresholdY = 30.0f;
    float rotateSpeed = 30.0f;
    float snapTime = 0.3f;
    float resetRotateSpeed = 180.0f;
    float scrollSpeedFactor = 0.25f;
    Vector3 centerPoint{0, 0, 0};
    Vector3 originalScale{1, 1, 1};
    Vector3 originalRotation{0, 0, 0};
    // The yaw every model is given when the line is laid (degrees). The default suits models
    // whose front is +z; a model whose front is +x turns 90 degrees less to face the same way.
    float modelYaw = 225.0f;
    // Seconds a flick's speed carries the line on before the nearest model is taken.
    float flickCoastTime = 0.2f;

    Ref<GameObject> currentCharacter;
    Ref<GameObject> lastCurrentCharacter;
    Coroutine rotateCoroutine;
    Vector2 startPos{0, 0};
    Vector2 endPos{0, 0};
    double startTime = 0;
    double endTime = 0;
    bool isCurrentCharacterRotating = false;
    bool hasMoved = false;
    bool mInitlized = false;

    void Update() override;
    // While enabled the buttons follow the wallet (what can be bought changes with the coins).
    void OnEnable() override;
    void OnDisable() override;

    void MoveAndScale(Transform* t, Vector3 moveVector);
    GameObject* FindCharacterNearestToCenter() const;
    Routine SnapAndRotate(float snapDistance);
    Routine CRRotateCharacter(Ref<Transform> t);
    Routine CRResetCharacterRotation(Ref<Transform> t);
    void StartRotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool resetRotation);

    // The arrows: glide to the neighbour on the left (-1) or the right (+1), if there is one.
    void Btn_Previous() { MoveBy(-1); }
    void Btn_Next() { MoveBy(1); }
    void MoveBy(int step);

    // The line's speed along x (world units a second) while a finger drags it.
    float dragVelocity() const { return mVelocity; }
    const std::vector<Ref<GameObject>>& models() const { return mModels; }
    int IndexOf(const GameObject* model) const;
    // Shows the centred model's name and buttons again on the next frame (after an unlock,
    // when the coins changed).
    void RefreshCentred() { mShownFor = nullptr; }

protected:
    // Lays the models out around the one at `centred` (Initlize's placing steps).
    void PlaceModels(int centred, Vector3 modelScale, Vector3 centredScale, float lineY);
    // The model with the smallest |x + lead - centre|: the first in order on a tie.
    GameObject* FindNearestTo(float lead) const;
    void StartGlide(GameObject* target);

    virtual bool IsOwnedModel(GameObject* model) const = 0;
    // The centred model changed: its name and buttons.
    virtual void OnCentredChanged(GameObject* model) = 0;

    std::vector<Ref<GameObject>> mModels;

private:
    bool PressStartsOnUi() const;
    void OnCoinsUpdated(int coins);
    bool mSubscribed = false;
    Coroutine mResetCoroutine;
    Ref<GameObject> mResetTarget;
    Coroutine mGlide;
    Ref<GameObject> mShownFor;  // the model the buttons were last refreshed for
    float mVelocity = 0.0f;
    bool mDragging = false;  // the press began on the carousel, not on a button
};

}  // namespace loglark
