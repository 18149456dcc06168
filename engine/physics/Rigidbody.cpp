/*
 * Reads and writes the body's position through its object's Transform, and notifies Physics
 * whenever a body switches on or off.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::MovePosition(const Vector3& p) { transform()->SetPosition(p); }

void Rigidbody::OnEnable() { Physics::BodiesChanged(); }

void Rigidbody::OnDisable() { Physics::BodiesChanged(); }

}  // namespace engine
