#pragma once
// GameDirectionalLight: the sun's intensity and colour from the hour of the day. Day 1 and
// day 2 up to hour 15 are shown in full daylight.

#include "game/Common.h"

namespace engine {
class Light;
}

namespace loglark {

class GameDayNight;

class GameDirectionalLight : public Component {
public:
    static inline Ref<GameDirectionalLight> ins;

    bool mIsPlaying = false;
    Ref<GameDayNight> gameDayNight;
    Ref<Light> sun;
    float originalIntensity = 1.0f;
    float sunInitialIntensity = 1.0f;
    Color colorDawn{1, 0.8f, 0.6f, 1};
    Color colorDay{1, 1, 1, 1};
    Color colorDinner{1, 0.6f, 0.4f, 1};
    Color colorNight{0.3f, 0.35f, 0.6f, 1};

    static constexpr float mSunUpTime = 2, mSunUpInterval = 4, mSunDownTime = 16, mSunDownInterval = 6;
    static constexpr float mDawnColorTime = 3, mDayColorTime = 7, mDinnerColorTime = 16, mNightColorTime = 19;
    static constexpr float mDawnColorPeriod = 1, mDayColorPeriod = 1, mDinnerColorPeriod = 1, mNightColorPeriod = 1;

    void Play();
    static bool IsDayNightSkip();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace loglark
