#pragma once
// Rigidbody: marks an object (and the colliders under it) as a moving body. There are no
// dynamics; a body is what makes trigger contacts happen, as only pairs with at least one
// body take part in them. Colliders of one body never touch each other.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = false;
    float mass = 1.0f;

    Vector3 position() const;
    // Moves the body's object to a world position.
    void MovePosition(const Vector3& position);

    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
