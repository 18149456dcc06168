#include "content/world/TrunkLook.h"

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/TrunkVariety.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"

namespace loglark_content {

using namespace engine;

namespace {

const unsigned kBark[WorldMetrics::kConceptCount] = {0x7A5234, 0xB08A5A, 0xC9A46B, 0x7FAF4A, 0x8C8F99,
                                                     0x3A302C, 0x4F5A3A, 0xC0483A, 0x6E6A8A, 0x9A8F7A};

std::shared_ptr<Mesh> TrunkMesh(int conceptId) {
    return LookCache::Get<Mesh>("Trunk/" + LookKit::Two(conceptId), [conceptId] {
        MeshBuilder b;
        b.SetSmooth(true);
        b.SetColor(LookKit::Hex(kBark[conceptId - 1]));
        const float r = WorldMetrics::kTrunkRadius, h = WorldMetrics::kTrunkLength * 0.5f;
        b.Push(MeshBuilder::AlongY({-h, 0, 0}, {1, 0, 0}));
        b.Lathe({{0, 0}, {r - 0.04f, 0}, {r, 0.04f}, {r, 2 * h - 0.04f}, {r - 0.04f, 2 * h}, {0, 2 * h}}, 24);
        b.Pop();
        return b.Build("Trunk " + LookKit::Two(conceptId));
    });
}

}  // namespace

void TrunkLook::Prepare(int conceptId) {
    LookKit::CheckConcept(conceptId, "TrunkLook");
    TrunkMesh(conceptId);
}

void TrunkLook::Build(int conceptId, GameObject* root) {
    LookKit::CheckConcept(conceptId, "TrunkLook");
    GameObject* body = LookKit::AddPart(root, "Trunk Body", TrunkMesh(conceptId), LookKit::Lit("Trunk"));
    root->AddComponent<TrunkVariety>()->body = body->transform();
}

}  // namespace loglark_content
