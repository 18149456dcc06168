/*
 * Keeps two counters for the run's map, one capped for content and one unbounded, and moves both
 * on when the day clock announces midnight. Changes are traced first and then sent to the event
 * hub. It also supplies the sound manager with the current concept.
 */
#include "game/world/ConceptManager.h"

#include "game/rules/GameMessage.h"
#include "game/rules/GameSetting.h"
#include "game/sound/SoundManager.h"
#include "game/util/GameTrace.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDayNight.h"

namespace loglark {

namespace {
// Looks the manager up at each call, so the function stays valid without one and then answers the
// first map.
int CurrentConcept() { return ConceptManager::ins ? ConceptManager::ins->Concept() : GameSetting::MAP_1; }
}  // namespace

void ConceptManager::Awake() {
    TakeInstance(this, ins);
    mConcept = mConceptReal = GameSetting::MAP_1;
    // The map tunes follow the map the run is on.
    SoundManager::conceptSource = &CurrentConcept;
}

void ConceptManager::Start() {
    if (mActiveEvent) return;
    mActiveEvent = true;
    GameMessage::onChangedDayNightState.Add(this, &ConceptManager::OnChangedDayNightState);
}

void ConceptManager::OnDestroy() {
    if (mActiveEvent) {
        mActiveEvent = false;
        GameMessage::onChangedDayNightState.Remove(this, &ConceptManager::OnChangedDayNightState);
    }
    // If a newer manager has taken the slot, nothing is released here and the sound source stays
    // set for it.
    if (ReleaseInstance(this, ins)) SoundManager::conceptSource = nullptr;
}

void ConceptManager::OnChangedDayNightState(DayNightState state) {
    const GameDayNight* clock = GameDayNight::ins;
    if (state != DayNightState::Midnight || !clock) return;
    // Every day starts at midnight: the map moves on at the start of days 3, 5, 7 ...
    if (clock->dayCount > 1 && clock->dayCount % 2 == 1) NextConcept();
}

void ConceptManager::NextConcept() {
    ++mConcept;
    ++mConceptReal;
    // At the cap mConcept stays put and its event is not sent, since the shown map is the same,
    // while mConceptReal still grows and is announced.
    const bool capped = mConcept > GameSetting::ConceptMax;
    if (capped) mConcept = GameSetting::ConceptMax;
    GameTrace::Emit("concept", {{"value", mConcept}, {"real", mConceptReal}});
    if (!capped) GameMessage::Event_ChangedConcept(mConcept);
    GameMessage::Event_ChangedConceptReal(mConceptReal);
}

float ConceptManager::RemainNextConcept() const {
    const GameDayNight* clock = GameDayNight::ins;
    if (!clock) return 0.0f;
    float p = clock->persent;
    switch (clock->dayCount % 3) {
        case 2: p += 1.0f; break;
        case 0: p += 2.0f; break;
        default: break;
    }
    return p / 3.0f;
}

// Both counters take n as given, without the cap, and only the trace learns of it; listeners keep
// what they last heard.
void ConceptManager::SetConcept_NoEvent(int n) {
    mConcept = mConceptReal = n;
    GameTrace::Emit("concept", {{"value", mConcept}, {"real", mConceptReal}});
}

void ConceptManager::SetConcept_Test(int n) {
    SetConcept_NoEvent(n);
    GameMessage::Event_ChangedConcept(n);
}

}  // namespace loglark
