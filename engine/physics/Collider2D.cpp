/*
 * Registers flat colliders with Physics2D while they are enabled, and reduces the world matrix to
 * the 2D map that shape tests use.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Collider2D::OnEnable() { Physics2D::Register(this); }

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

int Collider2D::layer() const { return gameObject()->layer(); }

float Collider2D::depth() const { return transform()->position().z; }

glm::mat2 Collider2D::planeLinear() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // glm indexes the column first, so this keeps the x and y rows of the first two columns.
    return glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
}

Vector2 Collider2D::planeTranslation() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    return {m[3][0], m[3][1]};
}

}  // namespace engine
