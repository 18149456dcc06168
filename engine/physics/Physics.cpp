#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerExitHandler.h"

namespace engine {

namespace {

// One collider in the sweep: its world box and what decides whether its pairs count.
struct Proxy {
    Collider* collider;
    const WorldShape* shape;
    const Rigidbody* body;
    std::int64_t id;
    float lo, hi;  // the box along the sweep axis (a moving body's covers its whole path)
    bool trigger;
    Vector3 travel{0, 0, 0};  // a moving body's path since the previous pass, swept through
    int steps = 0;            // intermediate places tested along that path
};

// A body that moved further than half its size since the previous pass is also tested at
// places along its path, so that a stalled frame does not carry it past a coin. A longer jump
// than this is a teleport, not a path.
constexpr float kMaxSweep = 4.0f;
constexpr int kMaxSweepSteps = 16;

int SweepSteps(const WorldShape& s, const Vector3& travel) {
    const float distance = glm::length(travel);
    if (!(distance > 0.0f) || distance > kMaxSweep) return 0;
    const Vector3 size = s.max - s.min;
    const float step = std::max(0.5f * std::min({size.x, size.y, size.z}), 1e-3f);
    if (distance <= step) return 0;
    return std::min(kMaxSweepSteps, static_cast<int>(std::ceil(distance / step)) - 1);
}

// Whether a swept body met the other shape at one of the places along its path.
bool MeetAlongPath(const Proxy& a, const Proxy& b) {
    const Proxy& moving = a.steps > 0 ? a : b;
    const Proxy& other = a.steps > 0 ? b : a;
    for (int k = 1; k <= moving.steps; ++k) {
        const float back = static_cast<float>(k) / static_cast<float>(moving.steps + 1);
        if (moving.shape->Translated(-moving.travel * back).Overlaps(*other.shape)) return true;
    }
    return false;
}

struct Contact {
    std::int64_t idA, idB;  // idA < idB
    Ref<Collider> a, b;
    bool passedThrough = false;  // met only along a body's path, apart again at its end
    bool operator<(const Contact& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
};

struct PhysicsState {
    std::vector<Collider*> colliders;
    unsigned bodyEpoch = 1;
    std::vector<Proxy> proxies;
    std::vector<Contact> contacts;  // sorted
    std::vector<Contact> found;
    std::vector<Contact> entered;
    std::vector<Contact> exited;
    std::vector<Ref<Component>> receivers;
    bool dispatching = false;
};

PhysicsState& P() {
    static PhysicsState p;
    return p;
}

bool OnMask(const Collider* c, int mask) { return LayerMask(mask).Contains(c->layer()); }

bool Usable(const Collider* c) { return c && c->IsAlive() && c->isActiveAndEnabled(); }

// Whether the ray can reach the world box at all within maxDistance (slabs, no normal).
bool RayMeetsBox(const Vector3& o, const Vector3& inv, float maxDistance, const WorldShape& s) {
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float a = (s.min[i] - o[i]) * inv[i];
        float b = (s.max[i] - o[i]) * inv[i];
        if (std::isnan(a) || std::isnan(b)) {  // parallel, starting on the slab's plane
            if (o[i] < s.min[i] || o[i] > s.max[i]) return false;
            continue;
        }
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

template <class Fn>
void SendTo(GameObject* go, Fn&& fn) {
    PhysicsState& p = P();
    // Snapshot: a hook may add or remove components of the object.
    const std::size_t base = p.receivers.size();
    for (const auto& c : go->components()) p.receivers.emplace_back(c.get());
    for (std::size_t i = base; i < p.receivers.size(); ++i) {
        Component* c = p.receivers[i].get();
        if (c && c->isActiveAndEnabled()) fn(*c);
    }
    p.receivers.resize(base);
}

// Sends a hook about `other` to `self`'s object and its body's object; stops as soon as
// either collider is gone or switched off.
template <class Fn>
void SendSide(const Ref<Collider>& self, const Ref<Collider>& other, Fn&& fn) {
    Collider* s = self.get();
    if (!Usable(s) || !Usable(other.get())) return;
    Ref<GameObject> bodyObject;
    if (Rigidbody* rb = s->attachedRigidbody(); rb && rb->gameObject() != s->gameObject())
        bodyObject = rb->gameObject();
    SendTo(s->gameObject(), [&](Component& c) {
        if (Usable(self.get()) && Usable(other.get())) fn(c, *other.get());
    });
    if (GameObject* bo = bodyObject.get())
        SendTo(bo, [&](Component& c) {
            if (Usable(self.get()) && Usable(other.get())) fn(c, *other.get());
        });
}

void RaycastInto(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                 std::vector<RaycastHit>* all, RaycastHit* nearest, bool& any) {
    any = false;
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return;
    const Vector3 dir = direction / len;
    const Vector3 inv = 1.0f / dir;  // infinities on axes the ray runs parallel to
    float best = maxDistance;
    std::int64_t bestId = 0;
    for (Collider* c : P().colliders) {
        if (!OnMask(c, layerMask) || (!hitTriggers && c->isTrigger())) continue;
        const WorldShape& shape = c->worldShape();
        if (!RayMeetsBox(origin, inv, maxDistance, shape)) continue;
        float d;
        Vector3 n;
        if (!shape.Raycast(origin, dir, maxDistance, d, n)) continue;
        RaycastHit h{c, origin + dir * d, n, d};
        if (all) all->push_back(h);
        if (nearest && (!any || d < best || (d == best && c->GetInstanceID() < bestId))) {
            *nearest = h;
            best = d;
            bestId = c->GetInstanceID();
        }
        any = true;
    }
    if (all)
        std::sort(all->begin(), all->end(), [](const RaycastHit& a, const RaycastHit& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->GetInstanceID() < b.collider->GetInstanceID();
        });
}

}  // namespace

// ---- registry ----

void Physics::Register(Collider* c) {
    PhysicsState& p = P();
    if (c->mRegistryIndex >= 0) return;
    c->mHasSweepFrom = false;  // a collider switched back on starts where it is
    c->mRegistryIndex = static_cast<int>(p.colliders.size());
    p.colliders.push_back(c);
}

void Physics::Unregister(Collider* c) {
    PhysicsState& p = P();
    const int i = c->mRegistryIndex;
    if (i < 0 || static_cast<std::size_t>(i) >= p.colliders.size() || p.colliders[static_cast<std::size_t>(i)] != c) {
        c->mRegistryIndex = -1;
        return;
    }
    Collider* last = p.colliders.back();
    p.colliders[static_cast<std::size_t>(i)] = last;
    last->mRegistryIndex = i;
    p.colliders.pop_back();
    c->mRegistryIndex = -1;  // after the move: c may have been the last one
    // Its contacts end here, so switching it off and on again within a frame still re-enters.
    const std::int64_t id = c->GetInstanceID();
    std::erase_if(p.contacts, [id](const Contact& k) { return k.idA == id || k.idB == id; });
}

void Physics::BodiesChanged() { ++P().bodyEpoch; }
unsigned Physics::bodyEpoch() { return P().bodyEpoch; }

void Physics::Reset() {
    PhysicsState& p = P();
    for (Collider* c : p.colliders) c->mRegistryIndex = -1;
    p.colliders.clear();
    p.proxies.clear();
    p.contacts.clear();
    p.found.clear();
    p.entered.clear();
    p.exited.clear();
    p.receivers.clear();
    p.dispatching = false;
    ++p.bodyEpoch;
}

int Physics::colliderCount() { return static_cast<int>(P().colliders.size()); }
int Physics::contactCount() { return static_cast<int>(P().contacts.size()); }

// ---- queries ----

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    bool any;
    RaycastHit found;
    RaycastInto(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, &found, any);
    if (any) hit = found;
    return any;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    RaycastNonAlloc(origin, direction, out, maxDistance, layerMask, hitTriggers);
    return out;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, int layerMask, bool hitTriggers) {
    results.clear();
    bool any;
    RaycastInto(origin, direction, maxDistance, layerMask, hitTriggers, &results, nullptr, any);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    const WorldShape probe = WorldShape::MakeSphere(center, radius);
    for (Collider* c : P().colliders) {
        if (!OnMask(c, layerMask) || (!hitTriggers && c->isTrigger())) continue;
        const WorldShape& s = c->worldShape();
        if (s.AabbOverlaps(probe) && s.OverlapsSphere(center, radius)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

// ---- trigger contacts ----

void Physics::ProcessTriggers() {
    PhysicsState& p = P();
    if (p.dispatching) return;  // a hook that steps physics again waits for the next frame

    // Broad phase: sort and sweep along the axis on which the boxes spread the most.
    p.proxies.clear();
    Vector3 sum{0, 0, 0}, sumSq{0, 0, 0};
    for (Collider* c : p.colliders) {
        const WorldShape& s = c->worldShape();
        p.proxies.push_back({c, &s, c->attachedRigidbody(), c->GetInstanceID(), 0, 0, c->isTrigger()});
        const Vector3 mid = (s.min + s.max) * 0.5f;
        sum += mid;
        sumSq += mid * mid;
    }
    const float n = static_cast<float>(std::max<std::size_t>(p.proxies.size(), 1));
    const Vector3 var = sumSq / n - (sum / n) * (sum / n);
    const int axis = var.x >= var.y && var.x >= var.z ? 0 : (var.y >= var.z ? 1 : 2);
    for (Proxy& x : p.proxies) {
        x.lo = x.shape->min[axis];
        x.hi = x.shape->max[axis];
        Collider* c = x.collider;
        if (x.body && c->mHasSweepFrom) {
            x.travel = x.shape->center - c->mSweepFrom;
            x.steps = SweepSteps(*x.shape, x.travel);
            if (x.steps > 0) {
                x.lo = std::min(x.lo, x.lo - x.travel[axis]);
                x.hi = std::max(x.hi, x.hi - x.travel[axis]);
            }
        }
        if (x.body) {
            c->mSweepFrom = x.shape->center;
            c->mHasSweepFrom = true;
        }
    }
    // Only a pair with a body can touch, and bodies are few: each body's proxy meets every other
    // one here (a pair of bodies once), instead of sorting them all along the axis each pass.
    // A pair counts when the later of the two by (lo, id) starts within the earlier's span,
    // tested earlier first: what a sort and sweep along the axis would find, in the same order.
    p.found.clear();
    const std::size_t count = p.proxies.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!p.proxies[i].body) continue;
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i || (j < i && p.proxies[j].body)) continue;
            const Proxy& x = p.proxies[i];
            const Proxy& y = p.proxies[j];
            const bool xFirst = x.lo != y.lo ? x.lo < y.lo : x.id < y.id;
            const Proxy& a = xFirst ? x : y;
            const Proxy& b = xFirst ? y : x;
            if (!(b.lo <= a.hi)) continue;
            if (!(a.trigger || b.trigger) || a.body == b.body) continue;
            bool passedThrough = false;
            if (!a.shape->Overlaps(*b.shape)) {
                if (a.steps == 0 && b.steps == 0) continue;
                if (!MeetAlongPath(a, b)) continue;
                passedThrough = true;
            }
            if (a.id < b.id)
                p.found.push_back({a.id, b.id, a.collider, b.collider, passedThrough});
            else
                p.found.push_back({b.id, a.id, b.collider, a.collider, passedThrough});
        }
    }
    std::sort(p.found.begin(), p.found.end());

    // What began and what ended, against the contacts of the previous call.
    p.entered.clear();
    p.exited.clear();
    // A pair that met only along a body's path begins (and ends at the next pass) if it is new;
    // a lasting contact that the body left on its way ends now.
    std::size_t i = 0, j = 0, kept = 0;
    while (i < p.contacts.size() || j < p.found.size()) {
        if (j == p.found.size() || (i < p.contacts.size() && p.contacts[i] < p.found[j])) {
            p.exited.push_back(p.contacts[i++]);
        } else if (i == p.contacts.size() || p.found[j] < p.contacts[i]) {
            p.entered.push_back(p.found[j]);
            p.found[kept++] = p.found[j++];
        } else {
            if (p.found[j].passedThrough)
                p.exited.push_back(p.contacts[i]);
            else
                p.found[kept++] = p.found[j];
            ++i;
            ++j;
        }
    }
    p.found.resize(kept);
    p.contacts.swap(p.found);

    p.dispatching = true;
    for (const Contact& c : p.exited) {
        // Both still there and switched on: they separated. Otherwise the contact just ends.
        auto exit = [](Component& comp, Collider& other) {
            if (auto* h = dynamic_cast<TriggerExitHandler*>(&comp)) h->OnTriggerExit(other);
        };
        SendSide(c.a, c.b, exit);
        SendSide(c.b, c.a, exit);
    }
    for (const Contact& c : p.entered) {
        auto enter = [](Component& comp, Collider& other) { comp.OnTriggerEnter(other); };
        SendSide(c.a, c.b, enter);
        SendSide(c.b, c.a, enter);
    }
    p.dispatching = false;
}

}  // namespace engine
