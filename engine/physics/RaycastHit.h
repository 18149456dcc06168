#pragma once
// What a ray cast found. The pointers are valid for the frame of the query.

#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    // The surface normal at the point, unit length, facing the ray.
    Vector3 normal{0, 0, 0};
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    // The tag of the collider's object.
    bool CompareTag(std::string_view tag) const;
};

}  // namespace engine
