/*
 * Sets the short scale on waking, then runs a single growth coroutine at the first sighting.
 * disableCheck stays set after that, so neither a later sighting nor Stop() starts the growth
 * again.
 */
#include "game/rules/BranchController.h"

namespace loglark {

void BranchController::Awake() {
    startScale = {1.0f, 0.5f, 1.0f};
    endScale = {1.0f, 1.0f, 1.0f};
    if (!target) target = transform();
    target->SetLocalScale(startScale);
}

void BranchController::OnBecameVisible() {
    if (disableCheck) return;
    disableCheck = true;
    mGrow = StartCoroutine(Co_Grow());
}

void BranchController::Stop() {
    if (mGrow) StopCoroutine(mGrow);
    mGrow = {};
}

Routine BranchController::Co_Grow() {
    co_await WaitForSeconds(timeToWaitToScaleAfterBranchVisible);
    float t = 0.0f;
    while (t < timeScale) {
        if (target) target->SetLocalScale(Lerp(startScale, endScale, timeScale > 0 ? t / timeScale : 1.0f));
        t += Time::deltaTime();
        co_await NextFrame();
    }
    // The loop ends without drawing the step where t reaches timeScale, so the exact end scale is
    // set here.
    if (target) target->SetLocalScale(endScale);
    mGrow = {};
}

}  // namespace loglark
