/*
 * Keeps one map's colours in mColors and blends them by daylight each frame. Start and a change of
 * map both go through Take, which also recolours the sun's clock.
 */
#include "scenes/MapSky.h"

#include <algorithm>

#include "content/world/BranchLook.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/world/ConceptManager.h"
#include "game/world/GameDirectionalLight.h"

namespace loglark {

void MapSky::Start() { Take(ConceptManager::ins ? ConceptManager::ins->Concept() : 1); }

void MapSky::Take(int mapConcept) {
    // Holds the number within the ten maps: 0 becomes 1, 12 becomes 10.
    mConcept = std::clamp(mapConcept, 1, 10);
    mColors = loglark_content::SkyLook::ForConcept(mConcept);
    if (sunClock) {
        sunClock->colorDawn = mColors.sunDawn;
        sunClock->colorDay = mColors.sunDay;
        sunClock->colorDinner = mColors.sunDinner;
        sunClock->colorNight = mColors.sunNight;
    }
}

void MapSky::LateUpdate() {
    const int now = ConceptManager::ins ? ConceptManager::ins->Concept() : 1;
    if (now != mConcept) Take(now);
    // How much day there is: the sun's intensity as the clock has set it (1 in full day).
    const float daylight = sun ? std::clamp(sun->intensity(), 0.0f, 1.0f) : 1.0f;
    // Daylight stays within 0 to 1, and a missing sun counts as full day. Without a camera, the
    // ambient light and branches still follow it.
    if (cam) cam->SetBackgroundColor(loglark_content::SkyLook::SkyAt(mColors, daylight));
    RenderSettings::SetAmbientLight(loglark_content::SkyLook::AmbientAt(mColors, daylight));
    loglark_content::BranchLook::SetDaylight(daylight);
}

}  // namespace loglark
