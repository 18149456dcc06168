#pragma once
// Component: a piece of behaviour or data on a GameObject.
//
// Hooks, in the order the engine calls them: Awake (once, when the object is first active),
// OnEnable, Start (once, before the first Update), Update, LateUpdate, OnDisable, OnDestroy;
// OnTriggerEnter when a trigger contact begins, OnBecameVisible when a camera first sees one
// of the object's renderers, OnApplicationPause / OnApplicationFocus from the platform.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return mGameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return mLive; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own Update and LateUpdate do nothing and tell the world so, which then
    // stops calling them on this component (most components have neither).
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // Lifecycle bookkeeping, read by the engine.
    bool awoken() const { return mAwoken; }
    bool started() const { return mStarted; }

private:
    friend class GameObject;
    friend class World;
    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mLive = false;  // between OnEnable and OnDisable
    bool mStartQueued = false;
    std::uint8_t mEmptyHooks = 0;  // World::kUpdateHook, kLateUpdateHook: found to do nothing
    int mLiveIndex = -1;           // slot in the world's list of live components
    int mHookIndex[2] = {-1, -1};  // slots in the world's lists of Update and LateUpdate callees
};

}  // namespace engine

#include "engine/core/GameObject.h"  // the template members above are defined there
