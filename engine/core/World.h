#pragma once
// World: owns every GameObject and runs the component lifecycle. One per process.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The children of a transform, or the roots of the world (buffers from the pool: trunks gain
// and lose parts every frame).
using TransformList = std::vector<Transform*, PoolAllocator<Transform*>>;

class World {
public:
    // Objects made while a build runs (a scene or a prefab being put together) wake up
    // (Awake, OnEnable) only when the outermost build ends, so that the builder can set
    // their fields first.
    static void BeginBuild();
    static void EndBuild();
    static bool building();

    // The frame's component passes.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    // Carries out the destructions that are due, then frees what was destroyed.
    static void EndFrame();

    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(GameObject* object);

    // Destroys every object that is not kept across loads (scene change).
    static void DestroySceneObjects();
    // Destroys everything and resets the lifecycle state (tests, shutdown).
    static void Clear();

    // Every live object, in creation order of their slots; roots in sibling order.
    static std::size_t objectCount();
    static const TransformList& roots();
    static void ForEachObject(const std::function<void(GameObject*)>& fn);
    // Every component between OnEnable and OnDisable, in the order they were enabled
    // (may hold nulls for ones disabled during this frame).
    static const std::vector<Component*>& liveComponents();

    // Broadcasts to every live component.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

private:
    friend class GameObject;
    friend class Component;
    // A component's hook that turned out to be the engine's empty one is not called again.
    static constexpr std::uint8_t kUpdateHook = 1, kLateUpdateHook = 2;
    static constexpr std::uint8_t HookBit(int h) { return h == 0 ? kUpdateHook : kLateUpdateHook; }
    static void NoteEmptyHook(Component* c, std::uint8_t hook);
    static void Unhook(Component* c, int h);
    friend class Transform;
    static GameObject* NewObject(std::string name);
    static void OnComponentAdded(Component* c);
    // Recomputes active-in-hierarchy below go after its own flag or its parent changed.
    static void RefreshActive(GameObject* go);
    static void PropagateActive(GameObject* go, bool parentActive);
    static void WakeComponent(Component* c);
    static void LiveOn(Component* c);
    static void LiveOff(Component* c);
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static TransformList& MutableRoots();
};

// Shorthands in the style of the rest of the engine.
inline void Destroy(Object* object, float delay = 0.0f) { World::Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { World::DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::DontDestroyOnLoad(object); }

// Holds a build open for a scope.
class BuildScope {
public:
    BuildScope() { World::BeginBuild(); }
    ~BuildScope() { World::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
