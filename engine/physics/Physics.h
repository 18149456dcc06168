#pragma once
// Physics: ray casts and overlap queries against the enabled colliders, and trigger contacts.
//
// Trigger contacts. A pair of colliders takes part when at least one of them is a trigger
// and at least one moves with a Rigidbody (two colliders of the same body never do). When a
// pair starts to overlap, OnTriggerEnter(other) goes once to the enabled components of each
// side's object (and of its body's object, if that is another one); the lower instance id's
// side hears first, and pairs are handled in instance-id order, so runs repeat exactly. A
// pair that keeps overlapping does not fire again; one that separates and overlaps again
// does. A collider that is disabled, deactivated or destroyed drops its contacts silently.
//
// Ray casts do not hit a collider whose inside the ray starts in (a probe from within the
// runner's own collider sees what lies ahead of it).

#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Collider;
class Rigidbody;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance on the layers of layerMask. False when
    // nothing is hit or the direction is zero.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, bool hitTriggers = true);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              bool hitTriggers = true);
    // The same into a caller's vector (cleared first; no allocation once it is big enough).
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                               bool hitTriggers = true);
    // Colliders touching a sphere, in instance-id order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                bool hitTriggers = true);

    // Finds the contacts that began (and ended) since the last call and sends their hooks.
    // Called by the frame loop once per frame, after the routines.
    static void ProcessTriggers();
    // Forgets every collider, body and contact (tests).
    static void Reset();

    // Enabled colliders and current trigger contacts (diagnostics, tests).
    static int colliderCount();
    static int contactCount();

private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    // A body came or went: colliders look for theirs again.
    static void BodiesChanged();
    static unsigned bodyEpoch();
};

}  // namespace engine
