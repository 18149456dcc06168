#include "content/world/BranchLook.h"

#include <stdexcept>
#include <string>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int kVariants = 3;

std::shared_ptr<Mesh> BranchMesh(int conceptId, int variant) {
    return LookCache::Get<Mesh>("Branch/" + LookKit::Two(conceptId) + "/" + std::to_string(variant), [=] {
        MeshBuilder b;
        const float L = WorldMetrics::kBranchLength;
        b.SetColor(LookKit::Hex(0x6B4A2B));
        b.Tube({0, -0.08f, 0}, {0, L * (variant == 2 ? 0.7f : 0.95f), 0}, 0.12f, 0.05f, 7);
        if (variant == 1) {
            b.SetColor(LookKit::Hex(0x4E9A3A));
            b.Ellipsoid({0, L - 0.2f, 0}, {0.16f, 0.2f, 0.16f}, 8, 6);
        }
        if (variant == 2) {
            b.Tube({0, 0.5f, 0}, {0.1f, L * 0.95f, 0}, 0.06f, 0.03f, 6);
            b.SetColor(LookKit::Hex(0x4E9A3A));
            b.Ellipsoid({0.08f, L - 0.15f, 0}, {0.1f, 0.12f, 0.1f}, 8, 6);
        }
        return b.Build("Branch " + LookKit::Two(conceptId) + "." + std::to_string(variant));
    });
}

}  // namespace

int BranchLook::VariantCount(int conceptId) {
    LookKit::CheckConcept(conceptId, "BranchLook");
    return kVariants;
}

void BranchLook::Prepare(int conceptId) {
    for (int v = 0; v < VariantCount(conceptId); ++v) BranchMesh(conceptId, v);
}

BranchParts BranchLook::Build(int conceptId, int variant, GameObject* root) {
    if (variant < 0 || variant >= VariantCount(conceptId))
        throw std::invalid_argument("BranchLook: map " + std::to_string(conceptId) + " has no branch variant " +
                                    std::to_string(variant));
    // +y of the grown part runs along the branch (+z of the root).
    GameObject* grow = LookKit::AddChild(root, "Branch Grow", {0, 0, 0}, {90, 0, 0});
    LookKit::AddPart(grow, "Branch Body", BranchMesh(conceptId, variant), LookKit::Lit("Branch"));
    return {grow->transform(), grow->transform()};
}

}  // namespace loglark_content
