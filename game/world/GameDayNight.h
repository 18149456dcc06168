#pragma once
// GameDayNight: the in-game clock of a run. It turns game time into a day count, an hour of
// the day and a DayNightState, and announces every change of state on the event hub.

#include "game/Common.h"
#include "game/rules/Enums.h"

namespace loglark {

class GameDayNight : public Component {
public:
    static inline Ref<GameDayNight> ins;

    bool mIsPlaying = false;
    float mProcess = 0;    // game-seconds into the current day
    float hour24 = 0;      // 0 to 23
    float persent = 0;     // 0 to 1
    float OneDay = 40.0f;  // game-seconds of a day (a scene setting)
    int dayCount = 1;
    DayNightState dayNightState = DayNightState::Null;

    void Play();
    void Pause() { mIsPlaying = false; }
    void Resume() { mIsPlaying = true; }
    void CalculateValues();
    void PlusDayCount() { ++dayCount; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace loglark
