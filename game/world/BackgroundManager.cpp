/*
 * Swaps backdrops when the concept changes: Change records the target and starts a coroutine that
 * fades the old one out, waits, and fades the new one in. mCurrentIndex moves only at the end of
 * that wait.
 */
#include "game/world/BackgroundManager.h"

#include <string>

#include "game/rules/GameMessage.h"
#include "game/util/SingleInstance.h"
#include "game/world/Background.h"

namespace loglark {

namespace {
// Against a fade of one second, the long wait lets the old backdrop vanish first, while the short
// one overlaps the two fades.
constexpr float kChangeWait = 2.0f;
constexpr float kSkipWait = 0.1f;
}  // namespace

void BackgroundManager::Awake() { TakeInstance(this, ins); }

void BackgroundManager::Start() {
    if (mActiveEvent) return;
    mActiveEvent = true;
    GameMessage::onChangedConcept.Add(this, &BackgroundManager::OnConceptChange);
}

void BackgroundManager::OnDestroy() {
    if (mActiveEvent) {
        mActiveEvent = false;
        GameMessage::onChangedConcept.Remove(this, &BackgroundManager::OnConceptChange);
    }
    ReleaseInstance(this, ins);
}

void BackgroundManager::OnConceptChange(int _concept) { Change(_concept, kChangeWait); }

void BackgroundManager::ConceptChage_Skip(int concpet) { Change(concpet, kSkipWait); }

void BackgroundManager::Change(int _concept, float wait) {
    // Set before the early return on purpose: going from concept 1 to 2 and back to 1 within the
    // wait leaves index 0 as the target, and the pending coroutine brings backdrop 1 back.
    mNextIndex = ConceptToIndex(_concept);
    if (_concept == mCurrentIndex + 1) return;  // already shown
    StartCoroutine(Co_Change(wait));
}

Routine BackgroundManager::Co_Change(float wait) {
    if (Background* out = At(mCurrentIndex)) out->FadeOut();
    co_await WaitForSeconds(wait);
    // The target is read now: of two changes within one wait, the later wins.
    if (Background* in = At(mNextIndex)) in->FadeIn();
    mCurrentIndex = mNextIndex;
}

Background* BackgroundManager::At(int index) const {
    if (index >= 0 && index < static_cast<int>(background.size()) && background[index]) return background[index];
    Log::Warning("BackgroundManager: no backdrop for concept " + std::to_string(index + 1) + " (" +
                 std::to_string(background.size()) + " set)");
    return nullptr;
}

}  // namespace loglark
