#include "game/world/UiPatternMove.h"

#include <cmath>

#include "engine/ui/RawImage.h"

namespace loglark {

void UiPatternMove::Awake() {
    if (!rawImage) rawImage = GetComponent<RawImage>();
}

void UiPatternMove::Update() {
    if (!rawImage) return;
    Rect r = rawImage->uvRect();
    // The pattern repeats every texture unit: kept within one unit, the offset never grows to
    // where a float's steps would show as a jerk.
    r.x = r.x + speedX * Time::deltaTime();
    r.y = r.y + speedY * Time::deltaTime();
    r.x -= std::floor(r.x);
    r.y -= std::floor(r.y);
    rawImage->SetUvRect(r);
}

}  // namespace loglark
