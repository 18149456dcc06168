/*
 * Sets the sun's intensity and colour each frame from the hour on the game clock. Nothing happens
 * until Play has stored the clock and the light's starting intensity.
 */
#include "game/world/GameDirectionalLight.h"

#include "engine/render/Light.h"
#include "game/util/SingleInstance.h"
#include "game/world/GameDayNight.h"

namespace loglark {

void GameDirectionalLight::Awake() { TakeInstance(this, ins); }

void GameDirectionalLight::OnDestroy() { ReleaseInstance(this, ins); }

void GameDirectionalLight::Play() {
    // Read before Update starts overwriting the light, as the peak that the daily curve scales.
    if (sun) sunInitialIntensity = originalIntensity = sun->intensity();
    gameDayNight = GameDayNight::ins;
    mIsPlaying = true;
}

// GameFlashLight asks this too, so light and lantern leave the daylight period together. Without a
// clock the answer is false.
bool GameDirectionalLight::IsDayNightSkip() {
    const GameDayNight* clock = GameDayNight::ins;
    if (!clock) return false;
    return clock->dayCount == 1 || (clock->dayCount == 2 && clock->hour24 <= 15.0f);
}

void GameDirectionalLight::Update() {
    if (!mIsPlaying || !gameDayNight || !sun) return;
    const float h = gameDayNight->hour24;
    const bool skip = IsDayNightSkip();

    // Sunrise over four hours from hour 2, sunset over six from hour 16.
    float f = 1.0f;
    // Dark before hour 2 and after 22. Hour 4 gives (4 - 2) / 4 = 0.5, and hour 19 gives 1 - (19 -
    // 16) / 6 = 0.5.
    if (h < mSunUpTime || h > mSunDownTime + mSunDownInterval)
        f = 0.0f;
    else if (h <= mSunUpTime + mSunUpInterval)
        f = Mathf::Clamp01((h - mSunUpTime) / mSunUpInterval);
    else if (h >= mSunDownTime)
        f = Mathf::Clamp01(1.0f - (h - mSunDownTime) / mSunDownInterval);
    sunInitialIntensity = f * originalIntensity;
    // Replaces the curve's result with 1 whatever originalIntensity is.
    if (skip) sunInitialIntensity = 1.0f;
    sun->SetIntensity(sunInitialIntensity);

    // Between two blends the fraction leaves 0 to 1: hour 12 gives (12 - 16) / 1 = -4. Holding the
    // day colour there relies on LerpColor clamping it.
    if (h < mDawnColorTime)
        sun->SetColor(colorNight);
    else if (h <= mDawnColorTime + mDawnColorPeriod)
        sun->SetColor(LerpColor(colorNight, colorDawn, (h - mDawnColorTime) / mDawnColorPeriod));
    else if (h <= mDayColorTime + mDayColorPeriod)
        sun->SetColor(LerpColor(colorDawn, colorDay, (h - mDayColorTime) / mDayColorPeriod));
    else if (h <= mDinnerColorTime + mDinnerColorPeriod)
        sun->SetColor(LerpColor(colorDay, colorDinner, (h - mDinnerColorTime) / mDinnerColorPeriod));
    else if (h <= mNightColorTime + mNightColorPeriod)
        sun->SetColor(LerpColor(colorDinner, colorNight, (h - mNightColorTime) / mNightColorPeriod));
    // Above hour 20 the colour has reached the night's and stays.
    if (skip) sun->SetColor(colorDay);
}

}  // namespace loglark
