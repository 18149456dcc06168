/*
 * Advances the time of day each frame while playing and derives the hour and state from it. Play
 * resets the day and computes the values at once, so listeners may be called from inside it.
 */
#include "game/world/GameDayNight.h"

#include "game/rules/GameMessage.h"
#include "game/util/GameTrace.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDeltaTime.h"

namespace loglark {

namespace {

// Tested from the latest hour down, so each line needs only its lower bound: 18.5 fails the first
// and gives Dinner.
DayNightState StateAt(float hour) {
    if (hour >= 21.0f) return DayNightState::Night;
    if (hour >= 18.0f) return DayNightState::Dinner;
    if (hour >= 7.0f) return DayNightState::Day;
    if (hour >= 4.0f) return DayNightState::Dawn;
    return DayNightState::Midnight;
}

}  // namespace

void GameDayNight::Awake() { TakeInstance(this, ins); }

void GameDayNight::OnDestroy() { ReleaseInstance(this, ins); }

void GameDayNight::Play() {
    dayCount = 1;
    mProcess = 0;
    CalculateValues();
    mIsPlaying = true;
}

void GameDayNight::Update() {
    if (!mIsPlaying) return;
    mProcess += GameDeltaTime::deltaTime();
    // A new day starts at its midnight: what the frame carried past the end is dropped.
    if (mProcess > OneDay) {
        mProcess = 0;
        // Counted before CalculateValues, so listeners to the midnight event already read the new
        // day.
        ++dayCount;
    }
    CalculateValues();
}

void GameDayNight::CalculateValues() {
    persent = mProcess / OneDay;
    // With a 40-second day, 20 seconds in gives 0.5 and hour 11.5.
    hour24 = Mathf::Lerp(0.0f, 23.0f, persent);
    const DayNightState state = StateAt(hour24);
    if (state == dayNightState) return;
    dayNightState = state;
    GameTrace::Emit("daynight", {{"state", DayNightStateName(state)}, {"day", dayCount}, {"hour", hour24}});
    GameMessage::Event_ChangedDayNightState(state);
}

}  // namespace loglark
