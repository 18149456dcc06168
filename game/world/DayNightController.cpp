#include "game/world/DayNightController.h"

#include "engine/render/Light.h"

namespace loglark {

void DayNightController::Start() {
    if (sun) sunInitialIntensity = sun->intensity();
    currentTimeOfDay = 0.3f;
    dayNightState = DayNight::Null;
}

void DayNightController::Update() {
    UpdateSun();
    currentTimeOfDay += Time::deltaTime() / secondsInFullDay * timeMultiplier;
    if (currentTimeOfDay >= 1.0f) currentTimeOfDay = 0.0f;
}

void DayNightController::UpdateSun() {
    if (!sun) return;
    const float t = currentTimeOfDay;
    sun->transform()->SetLocalEulerAngles({t * 360.0f - 90.0f, 0.0f, 0.0f});

    float f = 1.0f;
    if (t <= 0.23f || t >= 0.75f)
        f = 0.0f;
    else if (t <= 0.25f)
        f = Mathf::Clamp01((t - 0.23f) * 50.0f);
    else if (t >= 0.73f)
        f = Mathf::Clamp01(1.0f - (t - 0.73f) * 50.0f);
    sunInitialIntensity = Mathf::Clamp(sunInitialIntensity, 0.2f, 1.0f);
    sun->SetIntensity(f * sunInitialIntensity);

    // Each phase with its end and its length. The night runs over the wrap of the day.
    struct Phase {
        DayNight state;
        float end;
        float length;
    };
    Phase p{DayNight::Night, 1.0f, 0.2f};
    if (t > 0.2f && t <= 0.3f)
        p = {DayNight::Dawn, 0.3f, 0.1f};
    else if (t > 0.3f && t <= 0.7f)
        p = {DayNight::Day, 0.7f, 0.4f};
    else if (t > 0.7f && t <= 0.8f)
        p = {DayNight::Dinner, 0.8f, 0.1f};
    const DayNight phase = p.state;
    if (phase != dayNightState) {
        dayNightState = phase;
        colorLast = sun->color();
        switch (phase) {
            case DayNight::Dawn: colorCurrent = colorDawn; break;
            case DayNight::Day: colorCurrent = colorDay; break;
            case DayNight::Dinner: colorCurrent = colorDinner; break;
            default: colorCurrent = colorNight; break;
        }
    }
    // After the wrap (0 to 0.2) the night goes on: counted from the day before, the blend is
    // complete there, so the light keeps the night's colour instead of jumping back to dusk.
    const float at = phase == DayNight::Night && t <= 0.2f ? t + 1.0f : t;
    sun->SetColor(LerpColor(colorLast, colorCurrent, 1.0f - (p.end - at) / p.length));
}

}  // namespace loglark
