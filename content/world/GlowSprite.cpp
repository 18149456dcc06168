/*
 * Computes two white light sprites pixel by pixel, with the shape held entirely in the alpha so
 * that a renderer's colour can tint them. Both map the canvas to -1 .. 1 about its centre and are
 * cached by key. Using kSize as pixels per unit makes them one unit wide.
 */
#include "content/world/GlowSprite.h"

#include <algorithm>
#include <cmath>

#include "content/world/LookCache.h"
#include "content/world/Painter.h"

namespace loglark_content {

using namespace engine;

namespace {
constexpr int kSize = 64;
}  // namespace

std::shared_ptr<Sprite> GlowSprite::Soft() {
    return LookCache::Get<Sprite>("Glow/Soft", [] {
        Painter p(kSize, kSize);
        p.Shade([](float x, float y, Color& c) {
            const float d = exact::Hypot(x / kSize * 2.0f - 1.0f, y / kSize * 2.0f - 1.0f);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // An S-shaped curve over 1 - distance: 0.5 stays 0.5, but the slope is 0 at the centre
            // and the edge, so no ring shows. The clamp keeps the corners, beyond distance 1,
            // empty.
            c = Color(1, 1, 1, a * a * (3.0f - 2.0f * a));
        });
        return Sprite::FromTexture(p.ToTexture("Glow Soft"), static_cast<float>(kSize));
    });
}

std::shared_ptr<Sprite> GlowSprite::Glint() {
    return LookCache::Get<Sprite>("Glow/Glint", [] {
        Painter p(kSize, kSize);
        p.Shade([](float x, float y, Color& c) {
            const float dx = std::fabs(x / kSize * 2.0f - 1.0f), dy = std::fabs(y / kSize * 2.0f - 1.0f);
            const float d = exact::Hypot(dx, dy);
            // Each ray is 1/8 of the half width to either side, 4 pixels, and dims towards its
            // tip. Taking the larger avoids adding the two where they cross.
            const float rays = std::max(std::clamp(1.0f - dx * 8.0f, 0.0f, 1.0f) * (1.0f - dy),
                                        std::clamp(1.0f - dy * 8.0f, 0.0f, 1.0f) * (1.0f - dx));
            const float core = std::clamp(1.0f - d * 2.5f, 0.0f, 1.0f);
            c = Color(1, 1, 1, std::clamp(rays * rays + core * core, 0.0f, 1.0f));
        });
        return Sprite::FromTexture(p.ToTexture("Glow Glint"), static_cast<float>(kSize));
    });
}

}  // namespace loglark_content
