/*
 * Answers questions about what a ray hit by asking the collider, so a default-made hit, whose
 * collider is null, yields null or false instead of a crash.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool RaycastHit::CompareTag(std::string_view tag) const { return collider && collider->CompareTag(tag); }

}  // namespace engine
