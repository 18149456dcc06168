#pragma once
// RenderSettings: scene-wide lighting. Lit surfaces get ambientLight x ambientIntensity on top
// of what the lights give them.

#include "engine/math/Math.h"

namespace engine {

class RenderSettings {
public:
    static Color ambientLight() { return sAmbientLight; }
    static void SetAmbientLight(const Color& c) { sAmbientLight = c; }
    static float ambientIntensity() { return sAmbientIntensity; }
    static void SetAmbientIntensity(float v) { sAmbientIntensity = v < 0.0f ? 0.0f : v; }
    // ambientLight x ambientIntensity, alpha 1.
    static Color ambient() {
        return {sAmbientLight.r * sAmbientIntensity, sAmbientLight.g * sAmbientIntensity,
                sAmbientLight.b * sAmbientIntensity, 1.0f};
    }

    // Back to the defaults (tests, scene changes that want a clean slate).
    static void Reset() {
        sAmbientLight = kDefaultAmbient;
        sAmbientIntensity = 1.0f;
    }

private:
    static constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1.0f};
    static inline Color sAmbientLight = kDefaultAmbient;
    static inline float sAmbientIntensity = 1.0f;
};

}  // namespace engine
