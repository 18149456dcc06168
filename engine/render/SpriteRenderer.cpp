/*
 * Keeps the list of enabled sprite renderers and derives each one's box from its sprite's pixel
 * size, pivot and flips. The list is separate from the base class's own, so OnEnable and OnDisable
 * must call the base as well.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
RenderRegistry<SpriteRenderer>& Registry() {
    static auto* registry = new RenderRegistry<SpriteRenderer>();
    return *registry;
}
}  // namespace

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(defaultMaterial()); }

// Does nothing if OnDisable has already taken it off the list.
SpriteRenderer::~SpriteRenderer() { Registry().Remove(this); }

const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return Registry().items(); }

const std::shared_ptr<Material>& SpriteRenderer::defaultMaterial() {
    static const auto* material =
        new std::shared_ptr<Material>(Material::Create(ShaderKind::Transparent, "Sprites-Default"));
    return *material;
}

void SpriteRenderer::OnEnable() {
    RendererComponent::OnEnable();
    Registry().Add(this);
}

void SpriteRenderer::OnDisable() {
    Registry().Remove(this);
    RendererComponent::OnDisable();
}

Bounds SpriteRenderer::localBounds() const {
    if (!mSprite || mSprite->pixelsPerUnit <= 0.0f) return Bounds();
    const float w = mSprite->rect.width / mSprite->pixelsPerUnit;
    const float h = mSprite->rect.height / mSprite->pixelsPerUnit;
    // The pivot lands on the local origin. A 200 pixel wide sprite at 100 pixels per unit with
    // pivot.x 0.25 spans -0.5 to 1.5; flipped, it spans -1.5 to 0.5, and x0 stays the smaller.
    float x0 = -mSprite->pivot.x * w, x1 = (1.0f - mSprite->pivot.x) * w;
    float y0 = -mSprite->pivot.y * h, y1 = (1.0f - mSprite->pivot.y) * h;
    // A flip mirrors the rectangle about the pivot.
    if (mFlipX) {
        const float t = x0;
        x0 = -x1;
        x1 = -t;
    }
    if (mFlipY) {
        const float t = y0;
        y0 = -y1;
        y1 = -t;
    }
    return Bounds::FromMinMax({x0, y0, 0}, {x1, y1, 0});
}

Bounds SpriteRenderer::bounds() const {
    // Without a sprite the box shrinks to a point at the object's position.
    if (!mSprite) return Bounds(transform()->position(), Vector3(0));
    return localBounds().Transformed(transform()->localToWorldMatrix());
}

bool SpriteRenderer::hasContent() const { return mSprite && mSprite->rect.width > 0.0f && mSprite->rect.height > 0.0f; }

}  // namespace engine
