#include "content/items/LanternLook.h"

#include <stdexcept>
#include <string>

#include "content/world/LookCache.h"
#include "content/world/LookKit.h"
#include "content/world/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace loglark_content {

using namespace engine;

namespace {

struct LanternRow {
    int type;
    float range;
    unsigned light;
};

// Matches the item table: light type and range per lantern.
constexpr LanternRow kRows[12] = {
    {1, 6.0f, 0xFFB860},  {1, 7.0f, 0xFFC070},  {1, 7.5f, 0xC8FF70},  {1, 8.0f, 0xFF9A6A},
    {2, 9.0f, 0xFFE6B0},  {1, 9.5f, 0x70FFD0},  {1, 10.0f, 0xFFD890}, {1, 11.0f, 0xB8D0FF},
    {2, 11.5f, 0xA0E8FF}, {1, 12.0f, 0xFFF0A0}, {2, 13.0f, 0xFFD060}, {1, 14.0f, 0x90FFC8},
};

void CheckId(int id) {
    if (id < 1 || id > 12)
        throw std::invalid_argument("LanternLook: there is no lantern " + std::to_string(id) + " (lanterns are 1 to 12)");
}

std::shared_ptr<Mesh> BodyMesh(int id) {
    return LookCache::Get<Mesh>("Lantern/" + LookKit::Two(id), [] {
        MeshBuilder b;
        b.SetColor(LookKit::Hex(0x4A3A2E));
        b.Lathe({{0, 0}, {0.12f, 0}, {0.12f, 0.04f}, {0.0f, 0.04f}}, 12);
        b.Lathe({{0, 0.26f}, {0.13f, 0.26f}, {0.05f, 0.33f}, {0, 0.35f}}, 12);
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * Mathf::PI * 0.5f + Mathf::PI * 0.25f;
            b.Tube({0.1f * std::cos(a), 0.04f, 0.1f * std::sin(a)}, {0.1f * std::cos(a), 0.26f, 0.1f * std::sin(a)}, 0.012f,
                   0.012f, 4);
        }
        return b.Build("Lantern");
    });
}

std::shared_ptr<Mesh> FlameMesh() {
    return LookCache::Get<Mesh>("Lantern/Flame", [] {
        MeshBuilder b;
        b.SetSmooth(true);
        b.SetColor(Color(1, 1, 1, 1));
        b.Ellipsoid({0, 0.15f, 0}, {0.06f, 0.09f, 0.06f}, 10, 8);
        return b.Build("Flame");
    });
}

Light* AddLight(GameObject* root, int id, bool forUi) {
    const LanternRow& row = kRows[id - 1];
    GameObject* at = LookKit::AddChild(root, "Light", row.type == 2 && !forUi ? Vector3(3.0f, 0.3f, 0) : Vector3(0, 0.15f, 0));
    auto* light = at->AddComponent<Light>(LightType::Point);
    light->SetColor(LookKit::Hex(row.light));
    light->SetIntensity(forUi ? 1.2f : 1.6f);
    light->SetRange(forUi ? 2.5f : row.range * 0.6f);
    return light;
}

}  // namespace

int LanternLook::Count() { return 12; }

int LanternLook::LightType(int id) {
    CheckId(id);
    return kRows[id - 1].type;
}

float LanternLook::LightRange(int id) {
    CheckId(id);
    return kRows[id - 1].range;
}

void LanternLook::Prepare(int id) {
    CheckId(id);
    BodyMesh(id);
    FlameMesh();
}

Light* LanternLook::Build(int id, GameObject* root) {
    CheckId(id);
    LookKit::AddPart(root, "Lantern Body", BodyMesh(id), LookKit::Lit("Lantern", nullptr, 0.4f));
    auto glow = Material::Create(ShaderKind::Unlit, "Lantern Flame");
    glow->SetColor(LookKit::Hex(kRows[id - 1].light));
    LookKit::AddPart(root, "Flame", FlameMesh(), glow);
    return AddLight(root, id, false);
}

Light* LanternLook::BuildForUI(int id, GameObject* root) {
    CheckId(id);
    LookKit::AddPart(root, "Lantern Body", BodyMesh(id), LookKit::Lit("Lantern", nullptr, 0.4f));
    GameObject* lit = LookKit::AddChild(root, "Lit");
    auto glow = Material::Create(ShaderKind::Unlit, "Lantern Flame");
    glow->SetColor(LookKit::Hex(kRows[id - 1].light));
    LookKit::AddPart(lit, "Flame", FlameMesh(), glow);
    GameObject* unlit = LookKit::AddChild(root, "Unlit");
    LookKit::AddPart(unlit, "Wick", FlameMesh(), LookKit::Lit("Lantern Wick"), {0, 0.05f, 0}, {0, 0, 0}, {0.3f, 0.4f, 0.3f});
    unlit->SetActive(false);
    return AddLight(lit, id, true);
}

}  // namespace loglark_content
