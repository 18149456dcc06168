/*
 * Assembles scene objects and the materials they share. AddPart builds on AddChild for name,
 * parent, layer and pose, then adds scale, mesh and material. The four material methods differ
 * only in shader kind and settings: they go through Shared, which leaves it to LookCache to make a
 * key's material once. The rest are small helpers for colours, range checks and names.
 */
#include "content/world/LookKit.h"

#include <stdexcept>

#include "content/world/LookCache.h"
#include "content/world/WorldMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace loglark_content {

using namespace engine;

namespace {

// The maker runs only when the key has no material yet, and within this call, which is why it can
// hold the parameters by reference and move the texture out.
std::shared_ptr<Material> Shared(ShaderKind kind, const std::string& key, std::shared_ptr<Texture> texture,
                                 float glossiness, const Color& emission) {
    // The cache tells kinds apart: the key alone names a material (nothing built per trunk).
    return LookCache::Get<Material>(key, [&] {
        auto m = Material::Create(kind, key);
        m->SetColor(Color(1, 1, 1, 1));
        if (texture) m->SetMainTexture(std::move(texture));
        // Glossiness and emission are set for Lit alone and only above zero; otherwise the values
        // from Material::Create stay.
        if (kind == ShaderKind::Lit) {
            if (glossiness > 0.0f) m->SetFloat("_Glossiness", glossiness);
            if (emission.r > 0.0f || emission.g > 0.0f || emission.b > 0.0f) m->SetColor("_EmissionColor", emission);
        }
        return m;
    });
}

}  // namespace

GameObject* LookKit::AddPart(GameObject* parent, std::string name, std::shared_ptr<Mesh> mesh,
                             std::shared_ptr<Material> material, const Vector3& position, const Vector3& euler,
                             const Vector3& scale) {
    GameObject* go = AddChild(parent, std::move(name), position, euler);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

GameObject* LookKit::AddChild(GameObject* parent, std::string name, const Vector3& position, const Vector3& euler) {
    GameObject* go = GameObject::Create(std::move(name));
    // Parented before the pose is set, so that position and angles count from the parent. The
    // layer is copied once, here; without a parent it is 0.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->SetLayer(parent ? parent->layer() : 0);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

std::shared_ptr<Material> LookKit::Lit(const std::string& key, std::shared_ptr<Texture> texture, float glossiness,
                                       const Color& emission) {
    return Shared(ShaderKind::Lit, key, std::move(texture), glossiness, emission);
}

std::shared_ptr<Material> LookKit::Unlit(const std::string& key, std::shared_ptr<Texture> texture) {
    return Shared(ShaderKind::Unlit, key, std::move(texture), 0.0f, {0, 0, 0, 1});
}

std::shared_ptr<Material> LookKit::Additive(const std::string& key, std::shared_ptr<Texture> texture) {
    return Shared(ShaderKind::Additive, key, std::move(texture), 0.0f, {0, 0, 0, 1});
}

std::shared_ptr<Material> LookKit::Transparent(const std::string& key, std::shared_ptr<Texture> texture) {
    return Shared(ShaderKind::Transparent, key, std::move(texture), 0.0f, {0, 0, 0, 1});
}

// Bits above the lowest 24 are ignored. 0xFF8000 gives red 1, green 128 / 255 = 0.502 and blue 0.
Color LookKit::Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

// Moves each channel by the share |t| towards white or black and keeps alpha: 0.2 becomes 0.6 at t
// = 0.5 and 0.1 at t = -0.5. t is not clamped, so keep it within -1 to 1.
Color LookKit::Shade(const Color& c, float t) {
    const Color target = t >= 0.0f ? Color(1, 1, 1, c.a) : Color(0, 0, 0, c.a);
    const float k = t >= 0.0f ? t : -t;
    return Color(c.r + (target.r - c.r) * k, c.g + (target.g - c.g) * k, c.b + (target.b - c.b) * k, c.a);
}

void LookKit::CheckConcept(int conceptId, const char* what) {
    if (conceptId < 1 || conceptId > WorldMetrics::kConceptCount)
        throw std::invalid_argument(std::string(what) + ": there is no map conceptId " + std::to_string(conceptId) +
                                    " (maps are 1 to " + std::to_string(WorldMetrics::kConceptCount) + ")");
}

// Only 0 to 9 get the leading zero: 3 gives "03", 10 gives "10" and -1 gives "-1".
std::string LookKit::Two(int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace loglark_content
