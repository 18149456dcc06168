#pragma once
// DayNightController: turns and tints a sun light through a day of its own, independent of the
// run's clock (GameDayNight). Nothing else reads it; a scene may use it for a sky that simply
// goes round.

#include "game/Common.h"

namespace engine {
class Light;
}

namespace loglark {

class DayNightController : public Component {
public:
    enum class DayNight { Null = 0, Dawn = 1, Day = 2, Dinner = 3, Night = 4 };

    Ref<Light> sun;
    float secondsInFullDay = 120.0f;
    float currentTimeOfDay = 0.3f;  // 0 to 1
    float timeMultiplier = 1.0f;
    float sunInitialIntensity = 1.0f;  // kept within 0.2 to 1
    Color colorDawn{1, 0.8f, 0.6f, 1};
    Color colorDay{1, 1, 1, 1};
    Color colorDinner{1, 0.6f, 0.4f, 1};
    Color colorNight{0.3f, 0.35f, 0.6f, 1};
    Color colorLast{1, 1, 1, 1};
    Color colorCurrent{1, 1, 1, 1};
    DayNight dayNightState = DayNight::Null;

    // Places and tints the sun for `currentTimeOfDay`.
    void UpdateSun();

    void Start() override;
    void Update() override;
};

}  // namespace loglark
