#include "content/world/TrunkLook.h"

#include <vector>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/TrunkVariety.h"
#include "content/world/WorldAtlas.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"

namespace loglark_content {

using namespace engine;

namespace {

constexpr int kSegments = 28;

// The log's outline from one joint to the other, as (radius, distance along): a bevelled
// edge by default; bamboo swells at its nodes, the temple pillar has raised gold bands, the
// ruins' drums a deeper chamfer.
std::vector<Vector2> SideProfile(int conceptId) {
    const float r = WorldMetrics::kTrunkRadius, L = WorldMetrics::kTrunkLength;
    switch (conceptId) {
        case 4:
            return {{r - 0.05f, 0.0f},       {r + 0.02f, 0.025f},    {r + 0.02f, 0.05f},      {r - 0.015f, 0.11f},
                    {r - 0.015f, L - 0.11f}, {r + 0.02f, L - 0.05f}, {r + 0.02f, L - 0.025f}, {r - 0.05f, L}};
        case 8:
            return {{r - 0.03f, 0.0f}, {r + 0.015f, 0.02f},      {r + 0.015f, 0.145f},    {r, 0.15f},
                    {r, L - 0.15f},    {r + 0.015f, L - 0.145f}, {r + 0.015f, L - 0.02f}, {r - 0.03f, L}};
        case 10:
            return {{r - 0.07f, 0.0f}, {r - 0.01f, 0.05f},     {r, 0.08f},
                    {r, L - 0.08f},    {r - 0.01f, L - 0.05f}, {r - 0.07f, L}};
        default:
            return {{r - 0.045f, 0.0f}, {r - 0.005f, 0.03f},     {r, 0.06f},
                    {r, L - 0.06f},     {r - 0.005f, L - 0.03f}, {r - 0.045f, L}};
    }
}

// The log lies along x: built along y (the lathe's axis) and laid down.
void BuildLog(MeshBuilder& b, int conceptId, float grow, const Rect& side, const Rect& ends) {
    const float L = WorldMetrics::kTrunkLength;
    b.Push(MeshBuilder::AlongY({-L * 0.5f, 0, 0}, {1, 0, 0}));
    std::vector<Vector2> profile = SideProfile(conceptId);
    for (Vector2& p : profile) p.x += grow;
    b.SetUvRect(side);
    b.Lathe(profile, kSegments);
    if (grow == 0.0f) {
        b.SetUvRect(ends);
        b.Lathe({{0.0f, 0.0f}, {profile.front().x, 0.0f}}, kSegments);
        b.Lathe({{profile.back().x, L}, {0.0f, L}}, kSegments);
    }
    b.Pop();
}

std::shared_ptr<Mesh> TrunkMesh(int conceptId) {
    return LookCache::Get<Mesh>("Trunk/" + LookKit::Two(conceptId), [conceptId] {
        MeshBuilder b;
        b.SetSmooth(true);
        BuildLog(b, conceptId, 0.0f, WorldAtlas::Bark(), WorldAtlas::Rings());
        return b.Build("Trunk " + LookKit::Two(conceptId));
    });
}

// A skin just above the bark for what glows in the dark.
std::shared_ptr<Mesh> GlowMesh(int conceptId) {
    return LookCache::Get<Mesh>("TrunkGlow/" + LookKit::Two(conceptId), [conceptId] {
        MeshBuilder b;
        b.SetSmooth(true);
        BuildLog(b, conceptId, 0.004f, Rect(0, 0, 1, 1), Rect(0, 0, 1, 1));
        return b.Build("Trunk Glow " + LookKit::Two(conceptId));
    });
}

std::shared_ptr<Material> TrunkMaterial(int conceptId) {
    // Ice, lacquer and wet moss shine; wood and stone do not.
    static const float gloss[WorldMetrics::kConceptCount] = {0.0f, 0.0f, 0.0f, 0.25f, 0.45f,
                                                             0.1f, 0.3f, 0.5f, 0.2f,  0.05f};
    return LookKit::Lit("Trunk " + LookKit::Two(conceptId), WorldAtlas::ForConcept(conceptId), gloss[conceptId - 1]);
}

}  // namespace

void TrunkLook::Prepare(int conceptId) {
    LookKit::CheckConcept(conceptId, "TrunkLook");
    TrunkMaterial(conceptId);
    TrunkMesh(conceptId);
    if (auto glow = WorldAtlas::GlowForConcept(conceptId)) {
        GlowMesh(conceptId);
        LookKit::Additive("Trunk Glow " + LookKit::Two(conceptId), glow);
    }
}

void TrunkLook::Build(int conceptId, GameObject* root) {
    LookKit::CheckConcept(conceptId, "TrunkLook");
    GameObject* body = LookKit::AddPart(root, "Trunk Body", TrunkMesh(conceptId), TrunkMaterial(conceptId));
    if (auto glow = WorldAtlas::GlowForConcept(conceptId))
        LookKit::AddPart(body, "Trunk Glow", GlowMesh(conceptId),
                         LookKit::Additive("Trunk Glow " + LookKit::Two(conceptId), glow));
    root->AddComponent<TrunkVariety>()->body = body->transform();
}

}  // namespace loglark_content
