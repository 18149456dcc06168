/*
 * Builds the meshes, materials and particle setup of the two pick-ups and of the sparkle left
 * behind when one is taken. The mesh builders draw in code and keep their result in LookCache
 * under a fixed key, and the Build methods hang that mesh and a glowing halo sprite under the
 * caller's root. Prepare runs the same helpers ahead of time, so its names have to stay in step
 * with those the Build methods ask for.
 */
#include "content/world/CoinLook.h"

#include <cmath>
#include <vector>

#include "content/world/GlowSprite.h"
#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content {

using namespace engine;

namespace {

Color H(unsigned rgb) { return LookKit::Hex(rgb); }

// Walks once round the circle from straight up, alternating the two radii, so the outline has
// twice `points` corners. With 5 points the corners are 36 degrees apart, outer at 90, inner at
// 126 and so on.
std::vector<Vector2> Star(float outer, float inner, int points = 5) {
    std::vector<Vector2> star;
    for (int i = 0; i < points * 2; ++i) {
        const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        star.emplace_back(exact::Cos(a) * r, exact::Sin(a) * r);
    }
    return star;
}

// The coin's faces look along z; it is turned about its axis (y in the lathe) onto z.
std::shared_ptr<Mesh> CoinMesh() {
    return LookCache::Get<Mesh>("Coin", [] {
        MeshBuilder b;
        const float r = WorldMetrics::kCoinRadius, t = 0.055f;
        // The lathe turns its profile about y, so a quarter turn about x brings that axis onto z.
        // It is popped before the star, whose outline already lies in the xy plane.
        b.Push(MeshBuilder::TRS({0, 0, 0}, {90, 0, 0}));
        // A rolled rim standing proud of a sunken face.
        b.SetColor(H(0xF2A81E));
        // The profile runs from the axis out over the rim and back to the axis, which closes both
        // faces. The faces sit at 0.6 * 0.055 = 0.033 from the middle and the rim at 0.055.
        b.Lathe({{0.0f, -t * 0.6f},
                 {r - 0.06f, -t * 0.6f},
                 {r - 0.045f, -t},
                 {r - 0.01f, -t},
                 {r, -t * 0.6f},
                 {r, t * 0.6f},
                 {r - 0.01f, t},
                 {r - 0.045f, t},
                 {r - 0.06f, t * 0.6f},
                 {0.0f, t * 0.6f}},
                28);
        b.Pop();
        // An embossed star on both faces.
        b.SetColor(H(0xFFE27A));
        // The depth equals the full rim thickness, 0.11, against 0.066 between the sunken faces; a
        // depth of 0.066 or less would bury the star in the coin.
        b.Prism(Star(0.2f, 0.09f), t * 2.0f);
        return b.Build("Coin");
    });
}

std::shared_ptr<Mesh> DashCoinMesh() {
    return LookCache::Get<Mesh>("DashCoin", [] {
        MeshBuilder b;
        b.SetColor(H(0x2E8CFF));
        // Three prisms share one centre and grow deeper as they get smaller: 0.16, 0.2, then 0.24
        // for the bolt. The steps make the inner shapes stand out and keep their faces from
        // flickering against each other.
        b.Prism(Star(0.4f, 0.2f), 0.16f);
        b.SetColor(H(0x7AD0FF));
        b.Prism(Star(0.31f, 0.15f), 0.2f);
        // A lightning bolt through it, on both faces.
        b.SetColor(H(0xFFFFFF));
        b.Prism({{0.06f, 0.22f}, {-0.1f, -0.02f}, {-0.01f, -0.02f}, {-0.07f, -0.22f}, {0.11f, 0.04f}, {0.02f, 0.04f}},
                0.24f);
        // A ring of light about it.
        b.SetColor(H(0xB8F0FF));
        b.Push(MeshBuilder::TRS({0, 0, 0}, {90, 0, 0}));
        // The ring's radius of 0.46 lies outside the star's tips at 0.4.
        b.Torus(0.46f, 0.025f, 32, 5);
        b.Pop();
        return b.Build("Dash Coin");
    });
}

std::shared_ptr<Material> CoinMaterial() { return LookKit::Lit("Coin", nullptr, 0.75f, H(0x6A4610)); }

std::shared_ptr<Material> DashMaterial() { return LookKit::Unlit("Dash Coin"); }

// The glow sprite is one unit across, so `size` is the halo's width in the root's units. The tint
// goes on the renderer because both pick-ups share the one halo material.
void AddHalo(GameObject* root, const char* name, const Color& color, float size) {
    GameObject* halo = LookKit::AddChild(root, name, {0, 0, 0.05f});
    auto* r = halo->AddComponent<SpriteRenderer>();
    r->SetSprite(GlowSprite::Soft());
    r->SetColor(color);
    r->SetSharedMaterial(LookKit::Additive("Pickup Halo"));
    halo->transform()->SetLocalScale({size, size, 1.0f});
}

}  // namespace

void CoinLook::Prepare() {
    CoinMesh();
    DashCoinMesh();
    CoinMaterial();
    DashMaterial();
    LookKit::Additive("Pickup Halo");
    LookKit::Additive("Sparkle");
    GlowSprite::Soft();
}

void CoinLook::BuildCoin(GameObject* root) {
    LookKit::AddPart(root, "Coin Body", CoinMesh(), CoinMaterial());
    AddHalo(root, "Coin Halo", Color(1.0f, 0.8f, 0.3f, 0.35f), 1.1f);
}

void CoinLook::BuildDashCoin(GameObject* root) {
    // Drawn unlit: it glows, by day and by night, unlike anything else on the trunks.
    LookKit::AddPart(root, "Dash Coin Body", DashCoinMesh(), DashMaterial());
    AddHalo(root, "Dash Coin Halo", Color(0.3f, 0.75f, 1.0f, 0.7f), 1.6f);
}

ParticleSystem* CoinLook::BuildCoinBurst(GameObject* root) {
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMaxFloat(0.25f, 0.5f);
    ps->main.startSpeed = MinMaxFloat(2.0f, 4.5f);
    ps->main.startSize = MinMaxFloat(0.1f, 0.26f);
    ps->main.startColor = MinMaxColor(H(0xFFC83A), H(0xFFF6C0));
    ps->main.gravityModifier = 0.6f;
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 40;
    // With no steady rate, sparks come from the two bursts alone: 22 at once and 10 more 0.06 s
    // later. That makes 32, inside the limit of 40, and the last are gone about 0.56 s after the
    // start.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {ParticleBurst{0.0f, 22, 1, 0.01f}, ParticleBurst{0.06f, 10, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.25f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(1.0f, 0.7f, 0.3f, 0.0f);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 0.3f;
    ps->SetSharedMaterial(LookKit::Additive("Sparkle"));
    return ps;
}

}  // namespace loglark_content
