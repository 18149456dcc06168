#include "content/world/TrunkVariety.h"

#include <cmath>

#include "content/world/Painter.h"
#include "engine/core/Transform.h"

namespace loglark_content {

namespace {
int Slot(float worldX) { return static_cast<int>(std::lround(worldX)); }
}  // namespace

float TrunkVariety::TurnFor(float worldX) {
    // A turn of the hash's choice among seven: never the same twice running by chance alone.
    return std::floor(Painter::Hash(Slot(worldX), 11, 5) * 7.0f) * (360.0f / 7.0f);
}

bool TrunkVariety::FlipFor(float worldX) { return Painter::Hash(Slot(worldX), 23, 9) > 0.5f; }

void TrunkVariety::Start() {
    if (!body) return;
    const float x = transform()->position().x;
    body->SetLocalEulerAngles({TurnFor(x), FlipFor(x) ? 180.0f : 0.0f, 0.0f});
}

}  // namespace loglark_content
