#include "game/util/RawImageScroll.h"

#include <cmath>

#include "engine/ui/RawImage.h"

namespace loglark {

namespace {
// The pattern repeats every texture unit: kept within one unit, an offset never grows to where
// a float's steps show as a jerk.
float Wrap(float v) { return v - std::floor(v); }
}  // namespace

void RawImageScroll::Awake() {
    if (!rawImage) rawImage = GetComponent<RawImage>();
}

void RawImageScroll::Update() {
    if (!rawImage) return;
    const float step = speed * Time::deltaTime();
    Rect r = rawImage->uvRect();
    if (isStaticMove) {
        moveX = Wrap(moveX + step);
        moveY = Wrap(moveY + step);
        r.x = moveX;
        r.y = moveY;
    } else {
        r.x = Wrap(r.x + step);
        r.y = Wrap(r.y + step);
    }
    rawImage->SetUvRect(r);
}

}  // namespace loglark
