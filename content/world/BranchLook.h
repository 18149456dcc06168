#pragma once
// BranchLook: the obstacles of each map: leafy twigs, palm fronds, cactus arms, icicles,
// crystal spikes ... A branch object stands on the trunk surface (its origin) and points
// along its +z; everything drawn stays within the collider's box of
// WorldMetrics::kBranchThickness square by WorldMetrics::kBranchLength, so what the player
// sees is what hits.
//
// `growTarget` is a child whose local +y runs along the branch (the root's +z) with its pivot
// at the base: the game scales it from (1, 0.5, 1) to (1, 1, 1) as the branch comes into
// view. `spinTarget` is what spins while a dashing runner blows the branch away.

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace loglark_content {

struct BranchParts {
    engine::Transform* growTarget = nullptr;
    engine::Transform* spinTarget = nullptr;
};

class BranchLook {
public:
    BranchLook() = delete;

    // How many branch shapes map `conceptId` has (at least 3).
    static int VariantCount(int conceptId);
    // Adds variant `variant` (0 .. VariantCount - 1) of map `conceptId` under `root`.
    // std::invalid_argument for a conceptId or variant out of range.
    static BranchParts Build(int conceptId, int variant, engine::GameObject* root);
    // Makes the map's branch meshes now (any thread).
    static void Prepare(int conceptId);

    // Every branch wears an unlit outline that keeps its silhouette against any backdrop:
    // dark ink by day where the map is light, a pale rim at night. Its colour for map
    // `conceptId` at `daylight` (0 night .. 1 full day).
    static engine::Color OutlineColor(int conceptId, float daylight);
    // Recolours every map's outlines for `daylight` (game thread, each frame is fine).
    static void SetDaylight(float daylight);
};

}  // namespace loglark_content
