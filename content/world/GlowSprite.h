#pragma once
// GlowSprite: the soft round light that halos, flames and glints are drawn with (white, to be
// tinted; one unit across at scale 1), shared by every look.

#include <memory>

#include "engine/render/Texture.h"

namespace loglark_content {

class GlowSprite {
public:
    GlowSprite() = delete;

    // A round glow fading smoothly to nothing at its edge.
    static std::shared_ptr<engine::Sprite> Soft();
    // A four-pointed glint with a bright heart.
    static std::shared_ptr<engine::Sprite> Glint();
};

}  // namespace loglark_content
