#pragma once
// WorldMetrics: the sizes that the game's rules and the world's looks share, so that what the
// player sees is what the colliders hit.
//
// Trunks lie along world x, one unit apart, each centred on its object's origin. A branch
// object stands on the trunk surface and points along its +z; its collider is a box of
// kBranchThickness x kBranchThickness x kBranchLength reaching outwards from that surface.
// Coins sit 1.5 units from the trunk's axis.

namespace loglark_content {

class WorldMetrics {
public:
    WorldMetrics() = delete;

    static constexpr float kTrunkRadius = 0.5f;
    static constexpr float kTrunkLength = 1.0f;
    static constexpr float kBranchLength = 1.2f;
    static constexpr float kBranchThickness = 0.35f;
    static constexpr float kCoinRadius = 0.35f;
    // Map concepts run 1 .. kConceptCount.
    static constexpr int kConceptCount = 10;
};

}  // namespace loglark_content
