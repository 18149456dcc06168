/*
 * A GameObject owns its components, with the transform expected in slot 0, and reaches its parent
 * and children through that transform. Attach and ReplaceTransform raise mComponentsVersion, which
 * makes the answers cached by GetComponent stale. The searches by name and tag walk the World's
 * roots depth first and see only objects active in the hierarchy.
 */
#include "engine/core/GameObject.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : mName(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::NewObject(std::move(name)); }

// The back pointer, the list and the version are all set before the World is told, so it finds the
// component in place.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->mGameObject = this;
    mComponents.push_back(std::move(c));
    ++mComponentsVersion;
    World::OnComponentAdded(raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = mTransform;
    t->mGameObject = this;
    t->mParent = old->mParent;
    t->mChildren = std::move(old->mChildren);
    for (Transform* c : t->mChildren) c->mParent = t.get();
    // Swapping the pointer in place keeps the object's position among its siblings.
    for (Transform*& s : old->Siblings())
        if (s == old) s = t.get();
    mTransform = t.get();
    // Must come before the assignment to slot 0, which deletes the old transform.
    old->MarkDestroyed();
    mComponents[0] = std::move(t);
    ++mComponentsVersion;
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active || !IsAlive()) return;
    mActiveSelf = active;
    World::RefreshActive(this);
}

int GameObject::childCount() const { return mTransform->childCount(); }
GameObject* GameObject::child(int index) const { return mTransform->GetChild(index)->gameObject(); }
GameObject* GameObject::parentObject() const {
    return mTransform->parent() ? mTransform->parent()->gameObject() : nullptr;
}

bool GameObject::keptAcrossLoads() const { return mTransform->root()->gameObject()->mKept; }

namespace {
// Tests an object before its children; an inactive object ends the walk for its whole subtree.
GameObject* FindFirst(Transform* t, const std::function<bool(GameObject*)>& match) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (match(go)) return go;
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* found = FindFirst(t->GetChild(i), match)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    for (Transform* r : World::roots())
        if (GameObject* g = FindFirst(r, [&](GameObject* o) { return o->name() == name; })) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Transform* r : World::roots())
        if (GameObject* g = FindFirst(r, [&](GameObject* o) { return o->CompareTag(tag); })) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Transform* r : World::roots()) {
        // The match always answers false, so the walk never stops early and visits each active
        // object.
        FindFirst(r, [&](GameObject* o) {
            if (o->CompareTag(tag)) out.push_back(o);
            return false;
        });
    }
    return out;
}

}  // namespace engine
