#pragma once
// GameObject: a named node of the scene with a Transform and components.
//
// Objects are owned by the World; code holds raw pointers within a frame and Ref<T> handles
// across frames. Objects are made with GameObject::Create (or by a prefab through Instantiate)
// and end with Destroy / DestroyImmediate.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;

// A game object's components, the transform first (its buffer from the pool).
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

class GameObject final : public Object {
public:
    // A new active object at the root of the current scene.
    static GameObject* Create(std::string name = "GameObject");
    // The same with a Transform subclass as its transform (RectTransform for UI objects).
    template <class TTransform>
    static GameObject* CreateWith(std::string name);

    // The first active object of that name, or null.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }
    int layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }

    Transform* transform() const { return mTransform; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // Kept across scene loads (applies to the root of this object's tree).
    bool keptAcrossLoads() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : mLookups)
            if (l.type == type && l.version == mComponentsVersion && (!l.component || l.component->IsAlive()))
                return static_cast<T*>(const_cast<void*>(l.found));
        T* found = nullptr;
        Component* component = nullptr;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
                found = t;
                component = c.get();
                break;
            }
        mLookups[mNextLookup] = {type, mComponentsVersion, component, found};
        mNextLookup = static_cast<std::uint8_t>((mNextLookup + 1) % kLookups);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const ComponentList& components() const { return mComponents; }
    // Changes whenever a component is added or removed (for lookups cached elsewhere).
    std::uint32_t componentsVersion() const { return mComponentsVersion; }
    // The tree, without reaching into Transform here.
    int childCount() const;
    GameObject* child(int index) const;
    GameObject* parentObject() const;

    // Engine use: the World makes and ends objects.
    explicit GameObject(std::string name);
    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mKept = false;  // kept across scene loads (roots only)
    bool mDestroying = false;
    std::size_t mWorldIndex = 0;  // slot in the world's object list
    Transform* mTransform = nullptr;
    ComponentList mComponents;
    std::uint32_t mComponentsVersion = 0;
    // The last answers of GetComponent by type, until a component is added or removed or the
    // one found dies: the same objects are asked for the same kinds every frame (a label's
    // text, a branch's collider), and a failed cast is dear.
    struct Lookup {
        const std::type_info* type = nullptr;
        std::uint32_t version = 0;
        const Component* component = nullptr;  // the component found, null for none
        const void* found = nullptr;           // the same, as the type asked for
    };
    static constexpr std::uint8_t kLookups = 2;
    mutable Lookup mLookups[kLookups];
    mutable std::uint8_t mNextLookup = 0;
};

}  // namespace engine

namespace engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name) {
    GameObject* go = Create(std::move(name));
    go->ReplaceTransform(std::make_unique<TTransform>());
    return go;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !mActiveInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < childCount(); ++i)
        if (T* t = child(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Go(const GameObject* g, bool inc, std::vector<T*>& o) {
            if (!inc && !g->activeInHierarchy()) return;
            for (const auto& c : g->mComponents)
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) o.push_back(t);
            for (int i = 0; i < g->childCount(); ++i) Go(g->child(i), inc, o);
        }
    };
    Walk::Go(this, includeInactive, out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return mGameObject->GetComponentInParent<T>();
}

}  // namespace engine
