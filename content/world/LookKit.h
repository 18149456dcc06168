#pragma once
// LookKit: the small pieces every look is put together with: a drawn part under a parent,
// the shared materials (one per kind and name, so that parts group into few draws), colours
// written as hex, and the range check of map concepts.

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
}

namespace loglark_content {

class LookKit {
public:
    LookKit() = delete;

    // A child of `parent` drawing `mesh` with `material`.
    static engine::GameObject* AddPart(engine::GameObject* parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material,
                                       const engine::Vector3& position = {0, 0, 0},
                                       const engine::Vector3& euler = {0, 0, 0},
                                       const engine::Vector3& scale = {1, 1, 1});
    // An empty child.
    static engine::GameObject* AddChild(engine::GameObject* parent, std::string name,
                                        const engine::Vector3& position = {0, 0, 0},
                                        const engine::Vector3& euler = {0, 0, 0});

    // Shared materials, white "_Color" so that vertex colours show as made. `key` names the
    // material in the cache; the texture (may be null) and the settings are those of the
    // first call with that key.
    static std::shared_ptr<engine::Material> Lit(const std::string& key,
                                                 std::shared_ptr<engine::Texture> texture = nullptr,
                                                 float glossiness = 0.0f, const engine::Color& emission = {0, 0, 0, 1});
    static std::shared_ptr<engine::Material> Unlit(const std::string& key,
                                                   std::shared_ptr<engine::Texture> texture = nullptr);
    static std::shared_ptr<engine::Material> Additive(const std::string& key,
                                                      std::shared_ptr<engine::Texture> texture = nullptr);
    static std::shared_ptr<engine::Material> Transparent(const std::string& key,
                                                         std::shared_ptr<engine::Texture> texture = nullptr);

    static engine::Color Hex(unsigned rgb, float alpha = 1.0f);
    // `c` lighter (t > 0, towards white) or darker (t < 0, towards black).
    static engine::Color Shade(const engine::Color& c, float t);

    // Throws std::invalid_argument naming `what` unless 1 <= conceptId <= 10.
    static void CheckConcept(int conceptId, const char* what);
    // The conceptId as two digits ("03"), for cache keys and names.
    static std::string Two(int n);
};

}  // namespace loglark_content
