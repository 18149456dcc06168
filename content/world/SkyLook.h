#pragma once
// SkyLook: the light of each map through the day: the sky (the camera's clear colour behind
// the backdrop), a haze colour, the sun's colour at dawn, by day, at dinner time and at night,
// and the ambient light by day and by night. At night the sun is all but out and the ambient
// is a deep blue of the map's own tint, dark enough that the lantern's pool of light reads,
// light enough that the next branches can still be made out.

#include "engine/math/Math.h"

namespace loglark_content {

struct SkyColors {
    engine::Color sky;
    engine::Color fog;
    engine::Color sunDawn, sunDay, sunDinner, sunNight;
    engine::Color ambientDay, ambientNight;
};

class SkyLook {
public:
    SkyLook() = delete;

    // std::invalid_argument for a concept outside 1..10.
    static SkyColors ForConcept(int conceptId);
    // The ambient light for a sun at `daylight` (0 night .. 1 full day, the sun's intensity
    // factor): from ambientNight to ambientDay.
    static engine::Color AmbientAt(const SkyColors& colors, float daylight);
    // The camera's clear colour at `daylight`: the sky darkened towards night.
    static engine::Color SkyAt(const SkyColors& colors, float daylight);
};

}  // namespace loglark_content
