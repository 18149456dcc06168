/*
 * Runs a row of models that the player drags, flicks or steps through, with the centred one
 * scaled, shifted in z and able to spin. PlaceModels lays out the line, and Update does nothing
 * until mInitlized is set. A drag moves the models through MoveAndScale, while its release or an
 * arrow key picks a new currentCharacter and starts a glide that brings it to the centre. The
 * glide, the spin and the turn back to rest are coroutines, and each start stops the earlier one
 * of its kind.
 */
#include "game/collection/CarouselScroller.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/progress/CoinManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/frame/PPopupSystem.h"

namespace loglark {

namespace {
// A flick carries the line on at most this many models.
constexpr float kMaxCoastModels = 2.0f;
// How fast the line's speed fades while the finger holds still, per second.
constexpr float kVelocityFade = 12.0f;
}  // namespace

void CarouselScroller::OnEnable() {
    if (mSubscribed) return;
    CoinManager::CoinsUpdated.Add(this, &CarouselScroller::OnCoinsUpdated);
    mSubscribed = true;
}

void CarouselScroller::OnDisable() {
    if (!mSubscribed) return;
    CoinManager::CoinsUpdated.Remove(this, &CarouselScroller::OnCoinsUpdated);
    mSubscribed = false;
}

// What can be bought may have changed (the shop, a revealed reward).
void CarouselScroller::OnCoinsUpdated(int) { RefreshCentred(); }

int CarouselScroller::IndexOf(const GameObject* model) const {
    for (std::size_t i = 0; i < mModels.size(); ++i)
        if (mModels[i].get() == model) return static_cast<int>(i);
    return -1;
}

void CarouselScroller::PlaceModels(int centred, Vector3 modelScale, Vector3 centredScale, float lineY) {
    for (std::size_t i = 0; i < mModels.size(); ++i) {
        Transform* t = mModels[i]->transform();
        t->SetParent(transform(), true);
        t->SetLocalScale(modelScale);
        // With characterSpace 2 and centred 1, models 0, 1 and 2 get x offsets of -2, 0 and 2. The
        // index is cast to int first, as an unsigned subtraction would wrap below zero.
        t->SetLocalPosition(centerPoint +
                            Vector3{characterSpace * static_cast<float>(static_cast<int>(i) - centred), 0, 0});
        t->SetLocalEulerAngles({0, modelYaw, 0});
    }
    // An index outside the list, such as -1, leaves currentCharacter as it was.
    if (centred >= 0 && centred < static_cast<int>(mModels.size())) {
        currentCharacter = mModels[static_cast<std::size_t>(centred)];
        Transform* t = currentCharacter->transform();
        t->SetLocalScale(centredScale);
        t->SetPosition(t->position() + Vector3{0, 0, moveForwardAmount});
    }
    lastCurrentCharacter = nullptr;
    StartRotateCurrentCharacter();
    const Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({at.x, lineY, at.z});
}

bool CarouselScroller::PressStartsOnUi() const {
    const EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject();
}

void CarouselScroller::Update() {
    if (!mInitlized) return;
    const float dt = Time::deltaTime();

    // The keys of the desktop, while no window is up over the carousel.
    if (!PPopupSystem::anyPopupActive()) {
        if (Input::GetKeyDown(KeyCode::LeftArrow))
            MoveBy(-1);
        else if (Input::GetKeyDown(KeyCode::RightArrow))
            MoveBy(1);
    }

    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer{mouse.x, mouse.y};
    bool stepped = false;
    if (Input::GetMouseButtonDown(0)) {
        startPos = pointer;
        startTime = Time::time();
        hasMoved = false;
        mVelocity = 0.0f;
        // A press on a button or a window belongs to it, not to the line.
        mDragging = !PressStartsOnUi();
    } else if (Input::GetMouseButton(0) && mDragging) {
        endPos = pointer;
        endTime = Time::time();
        const float dx = std::fabs(startPos.x - endPos.x);
        const float dy = std::fabs(startPos.y - endPos.y);
        // A move too short to count leaves startPos and startTime alone, so a slow drag adds up
        // over frames until it passes swipeThresholdX.
        if (dx >= swipeThresholdX && dy <= swipeThresholdY) {
            hasMoved = true;
            if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
            const double elapsed = endTime - startTime;
            const float speed = elapsed > 0.0 ? static_cast<float>(dx / elapsed) : 0.0f;
            const float sign = endPos.x > startPos.x ? 1.0f : -1.0f;
            // The step follows the finger's speed: 50 units in 0.1 s is 500 per second, so with
            // scrollSpeedFactor 1 and dt 0.02 the line moves 50 * 0.02 = 1.
            const float step = sign * (speed / 10.0f) * scrollSpeedFactor * dt;
            for (const Ref<GameObject>& m : mModels) MoveAndScale(m->transform(), {step, 0, 0});
            if (dt > 0.0f) mVelocity = step / dt;
            stepped = true;
            startPos = endPos;
            startTime = endTime;
        }
    }
    // After 0.1 s without a step about 30 percent is left (e^-1.2), at any frame rate, so a finger
    // that rests before letting go hardly flicks.
    if (!stepped) mVelocity *= exact::Exp(-kVelocityFade * dt);

    if (Input::GetMouseButtonUp(0) && hasMoved && mDragging) {
        lastCurrentCharacter = currentCharacter;
        const float reach = characterSpace * kMaxCoastModels;
        // Picks the model that would be nearest once the flick has coasted on: with the centre at
        // 0, a lead of -2 picks the model now at x 2. The clamp bounds the lead both ways.
        currentCharacter = FindNearestTo(Mathf::Clamp(mVelocity * flickCoastTime, -reach, reach));
        StartGlide(currentCharacter.get());
        hasMoved = false;
        mDragging = false;
        mVelocity = 0.0f;
    }

    // Comparing with mShownFor catches a change from a drag, a key or a new layout, and reports it
    // once.
    if (currentCharacter != mShownFor) {
        mShownFor = currentCharacter;
        if (currentCharacter) OnCentredChanged(currentCharacter.get());
    }
}

void CarouselScroller::MoveAndScale(Transform* t, Vector3 moveVector) {
    Vector3 p = t->position() + moveVector;
    const float d = std::fabs(p.x - centerPoint.x);
    const float h = characterSpace * 0.5f;
    if (d < h) {
        // k runs from 0 at half a spacing out to 1 at the centre. With spacing 2, a model 0.25
        // away gets k 0.75, three quarters of the way from minScale to maxScale.
        const float k = 1.0f - d / h;
        t->SetLocalScale(originalScale * Mathf::Lerp(minScale, maxScale, k));
        p.z = Mathf::Lerp(0.0f, moveForwardAmount, k) + centerPoint.z;
    } else {
        t->SetLocalScale(originalScale * minScale);
        p.z = centerPoint.z;
    }
    t->SetPosition(p);
}

// Ties go to the model earlier in the list; with no models the result is null.
GameObject* CarouselScroller::FindNearestTo(float lead) const {
    GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (const Ref<GameObject>& m : mModels) {
        const float d = std::fabs(m->transform()->position().x + lead - centerPoint.x);
        if (!best || d < bestDistance) {
            best = m.get();
            bestDistance = d;
        }
    }
    return best;
}

GameObject* CarouselScroller::FindCharacterNearestToCenter() const { return FindNearestTo(0.0f); }

Routine CarouselScroller::SnapAndRotate(float snapDistance) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::Instance->tick);
    const float total = std::fabs(snapDistance);
    if (total > 0.0f) {
        const float speed = total / snapTime;
        const float sign = snapDistance / total;
        float moved = 0.0f;
        while (std::fabs(moved) < total) {
            const float left = total - std::fabs(moved);
            // The clamp keeps a long frame from overshooting: with 0.3 left and a frame step of
            // 0.5, the line moves 0.3.
            const float step = Mathf::Clamp(sign * speed * Time::deltaTime(), -left, left);
            for (const Ref<GameObject>& m : mModels)
                if (m) MoveAndScale(m->transform(), {step, 0, 0});
            moved += step;
            co_await NextFrame();
        }
    }
    // Only a model that kept its spin through the glide is left alone; after a drag that stopped
    // it, the spin begins anew even on the same model.
    if (currentCharacter == lastCurrentCharacter && isCurrentCharacterRotating) co_return;
    if (rotateCoroutine) StopCoroutine(rotateCoroutine);
    rotateCoroutine = {};
    isCurrentCharacterRotating = false;
    StartRotateCurrentCharacter();
}

void CarouselScroller::StartGlide(GameObject* target) {
    if (!target) return;
    // A glide still on its way would add its rest to the new one's: the new one takes over.
    if (mGlide) StopCoroutine(mGlide);
    mGlide = StartCoroutine(SnapAndRotate(centerPoint.x - target->transform()->position().x));
}

void CarouselScroller::MoveBy(int step) {
    if (!mInitlized || mModels.empty()) return;
    const int at = IndexOf(currentCharacter.get());
    const int to = Mathf::Clamp(at + step, 0, static_cast<int>(mModels.size()) - 1);
    // At either end of the line the clamp gives to == at, so a step never wraps round. at is -1
    // when currentCharacter is not in the list.
    if (at < 0 || to == at) return;
    if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
    lastCurrentCharacter = currentCharacter;
    currentCharacter = mModels[static_cast<std::size_t>(to)];
    StartGlide(currentCharacter.get());
}

Routine CarouselScroller::CRRotateCharacter(Ref<Transform> t) {
    while (t) {
        t->Rotate({0, rotateSpeed * Time::deltaTime(), 0}, Space::Self);
        co_await NextFrame();
    }
}

Routine CarouselScroller::CRResetCharacterRotation(Ref<Transform> t) {
    if (!t) co_return;
    const Vector3 start = t->localEulerAngles();
    const Vector3 end = originalRotation;
    // At a resetRotateSpeed of 90, a turn from yaw 270 to 180 takes 1 s. With the yaw already at
    // rest, length is 0 and the loop is skipped, so nothing is divided by zero.
    const float length = std::fabs(end.y - start.y) / resetRotateSpeed;
    float elapsed = 0.0f;
    while (t && elapsed < length) {
        elapsed += Time::deltaTime();
        t->SetLocalEulerAngles(Lerp(start, end, elapsed / length));
        co_await NextFrame();
    }
}

void CarouselScroller::StartRotateCurrentCharacter() {
    // A turn back to rest still going on this model would fight the spin.
    if (mResetCoroutine && mResetTarget == currentCharacter) {
        StopCoroutine(mResetCoroutine);
        mResetCoroutine = {};
    }
    if (rotateCoroutine) StopCoroutine(rotateCoroutine);
    rotateCoroutine = {};
    isCurrentCharacterRotating = false;
    if (currentCharacter && IsOwnedModel(currentCharacter.get())) {
        rotateCoroutine = StartCoroutine(CRRotateCharacter(Ref<Transform>(currentCharacter->transform())));
        isCurrentCharacterRotating = true;
    }
}

void CarouselScroller::StopRotateCurrentCharacter(bool resetRotation) {
    if (rotateCoroutine) StopCoroutine(rotateCoroutine);
    rotateCoroutine = {};
    isCurrentCharacterRotating = false;
    if (!resetRotation || !currentCharacter) return;
    if (mResetCoroutine) StopCoroutine(mResetCoroutine);
    // Remembered so that StartRotateCurrentCharacter can tell whether this turn is on the model it
    // is about to spin; currentCharacter may have changed by then.
    mResetTarget = currentCharacter;
    mResetCoroutine = StartCoroutine(CRResetCharacterRotation(Ref<Transform>(currentCharacter->transform())));
}

}  // namespace loglark
