#pragma once
// WorldAtlas: one texture per map that its trunks and branches share (so that they group
// into few draws): the trunk's bark (u around the log, v along it), the cut end's rings
// (polar: u around, v from the heart to the rim), the branches' wood, and a white patch for
// parts coloured by their vertices alone.

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace loglark_content {

class WorldAtlas {
public:
    WorldAtlas() = delete;

    static constexpr int kSize = 256;

    // The map's atlas, painted on first use (any thread). std::invalid_argument for a concept
    // outside 1..10.
    static std::shared_ptr<engine::Texture> ForConcept(int conceptId);

    // The regions, in texture coordinates.
    static engine::Rect Bark();
    static engine::Rect Rings();
    static engine::Rect Wood();
    // A rectangle of no size on white: vertex colours show as they are.
    static engine::Rect White();

    // What glows on the map's trunks at night (lava in the cracks, veins of crystal, star
    // glyphs), laid out like the bark, black elsewhere; null for maps without a glow.
    static std::shared_ptr<engine::Texture> GlowForConcept(int conceptId);
};

}  // namespace loglark_content
