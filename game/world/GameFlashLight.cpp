/*
 * Switches the lantern's holder on and off from the clock's state and from whether the game flow
 * allows a lantern. The item itself hangs under the holder, so replacing it leaves the on or off
 * state alone.
 */
#include "game/world/GameFlashLight.h"

#include "game/progress/ItemManager.h"
#include "game/rules/GameFlow.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDayNight.h"
#include "game/world/GameDirectionalLight.h"

namespace loglark {

void GameFlashLight::Awake() { TakeInstance(this, ins); }

void GameFlashLight::OnDestroy() { ReleaseInstance(this, ins); }

void GameFlashLight::Start() {
    m_gm = GameFlow::current;
    TurnOff();
}

// The old item goes first so that two never hang together. target1 is cleared before the holder
// check, so it does not keep pointing at the destroyed item when there is no holder.
void GameFlashLight::AttachCurrentLightItem() {
    if (target1) DestroyImmediate(target1.get());
    target1 = nullptr;
    if (!itemRoot) return;
    target1 = ItemManager::Ready()->Instantiate_LightItem(ItemManager::CurrentLightItemId(), itemRoot->transform());
}

void GameFlashLight::TurnOn() {
    if (itemRoot && !itemRoot->activeSelf()) itemRoot->SetActive(true);
}

void GameFlashLight::TurnOff() {
    if (itemRoot && itemRoot->activeSelf()) itemRoot->SetActive(false);
}

void GameFlashLight::Update() {
    // The first day and a half of a run are shown in daylight: the lantern keeps its state.
    if (GameDirectionalLight::IsDayNightSkip()) return;
    const GameDayNight* clock = GameDayNight::ins;
    if (!clock || !itemRoot) return;
    const bool canUse = m_gm && m_gm->CanLanternUse();
    const bool day = clock->dayNightState == DayNightState::Day;
    // The dark states are listed instead of using !day, so a clock still at Null does not light
    // the lantern.
    const bool dark = clock->dayNightState == DayNightState::Dawn || clock->dayNightState == DayNightState::Dinner ||
                      clock->dayNightState == DayNightState::Night || clock->dayNightState == DayNightState::Midnight;
    if (itemRoot->activeSelf()) {
        // Losing permission turns it off even in the dark.
        if (!canUse || day) TurnOff();
    } else if (canUse && dark) {
        TurnOn();
    }
}

}  // namespace loglark
