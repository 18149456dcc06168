#pragma once
// SpriteRenderer: draws a sprite as a flat rectangle in its object's XY plane, facing -Z,
// tinted by `color` (times the material's "_Color"). Sprites are blended: a new renderer
// holds the shared default sprite material (Transparent).

#include <memory>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public RendererComponent {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    // Every enabled SpriteRenderer, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& all();
    // The material every new SpriteRenderer starts with (shared by all of them).
    static const std::shared_ptr<Material>& defaultMaterial();

    const std::shared_ptr<Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { mSprite = std::move(sprite); }
    Color color() const { return mColor; }
    void SetColor(const Color& c) { mColor = c; }
    bool flipX() const { return mFlipX; }
    void SetFlipX(bool flip) { mFlipX = flip; }
    bool flipY() const { return mFlipY; }
    void SetFlipY(bool flip) { mFlipY = flip; }

    // The rectangle in the object's own units: the sprite's pixel size over its pixels per
    // unit, placed by its pivot (flips mirror it about the pivot). Empty without a sprite.
    Bounds localBounds() const;
    Bounds bounds() const override;
    bool hasContent() const override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    ShaderKind defaultShader() const override { return ShaderKind::Transparent; }

private:
    std::shared_ptr<Sprite> mSprite;
    Color mColor{1, 1, 1, 1};
    bool mFlipX = false;
    bool mFlipY = false;
};

}  // namespace engine
