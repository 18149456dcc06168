#include "content/world/CoinLook.h"

#include <cmath>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace loglark_content {

using namespace engine;

namespace {

std::shared_ptr<Mesh> CoinMesh() {
    return LookCache::Get<Mesh>("Coin", [] {
        MeshBuilder b;
        b.SetColor(LookKit::Hex(0xFFC83A));
        const float r = WorldMetrics::kCoinRadius, t = 0.05f;
        b.Push(MeshBuilder::TRS({0, 0, 0}, {90, 0, 0}));
        b.Lathe({{0, -t}, {r, -t}, {r, t}, {0, t}}, 24);
        b.Pop();
        return b.Build("Coin");
    });
}

std::shared_ptr<Mesh> DashCoinMesh() {
    return LookCache::Get<Mesh>("DashCoin", [] {
        MeshBuilder b;
        b.SetColor(LookKit::Hex(0x3FA9FF));
        std::vector<Vector2> star;
        for (int i = 0; i < 10; ++i) {
            const float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
            const float r = i % 2 == 0 ? 0.42f : 0.2f;
            star.emplace_back(std::cos(a) * r, std::sin(a) * r);
        }
        b.Prism(star, 0.14f);
        return b.Build("Dash Coin");
    });
}

}  // namespace

void CoinLook::Prepare() {
    CoinMesh();
    DashCoinMesh();
}

void CoinLook::BuildCoin(GameObject* root) {
    LookKit::AddPart(root, "Coin Body", CoinMesh(), LookKit::Lit("Coin", nullptr, 0.7f, LookKit::Hex(0x3A2A05)));
}

void CoinLook::BuildDashCoin(GameObject* root) {
    LookKit::AddPart(root, "Dash Coin Body", DashCoinMesh(),
                     LookKit::Lit("DashCoin", nullptr, 0.6f, LookKit::Hex(0x103050)));
}

ParticleSystem* CoinLook::BuildCoinBurst(GameObject* root) {
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = MinMaxFloat(0.3f, 0.5f);
    ps->main.startSpeed = MinMaxFloat(2.0f, 4.0f);
    ps->main.startSize = MinMaxFloat(0.1f, 0.22f);
    ps->main.startColor = MinMaxColor(LookKit::Hex(0xFFD54A), LookKit::Hex(0xFFF3B0));
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = 32;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {ParticleBurst{0.0f, 24, 1, 0.01f}};
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.2f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->SetSharedMaterial(LookKit::Additive("Sparkle"));
    return ps;
}

}  // namespace loglark_content
