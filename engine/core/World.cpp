/*
 * Owns the game objects and drives their components from Awake to OnDestroy. WakeComponent and
 * LiveOn put a component on the live and hook lists, RunStarts gives it its Start, and the update
 * passes skip it until then. LiveOff only leaves null holes, and destroyed things move to the dead
 * lists, so pointers and positions hold during a pass; EndFrame closes the holes and frees the
 * memory, and must therefore run outside the passes. While a build scope is open, waking waits for
 * the outermost EndBuild.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Lists for passes that may run again from inside themselves (a hook that makes, destroys or
// switches objects): one list per depth, kept between frames, so that the passes do not
// allocate once warmed up. A deque, so that a list in use stays put when a deeper one is added.
template <class T>
class ScratchLists {
public:
    // Holds one list for the length of a scope. Give releases the deepest list, so uses must end
    // in the reverse of the order they began, as local variables do; a copy would release twice.
    class Use {
    public:
        explicit Use(ScratchLists& s) : mOwner(s), mList(s.Take()) {}
        ~Use() { mOwner.Give(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        std::vector<T>& list() { return mList; }

    private:
        ScratchLists& mOwner;
        std::vector<T>& mList;
    };

private:
    std::vector<T>& Take() {
        if (mDepth == mLists.size()) mLists.emplace_back();
        std::vector<T>& l = mLists[mDepth++];
        l.clear();
        return l;
    }
    void Give() { mLists[--mDepth].clear(); }

    std::deque<std::vector<T>> mLists;
    std::size_t mDepth = 0;
};

// The due moment is in scaled game time, so a delayed destruction does not come nearer while the
// time scale is 0.
struct PendingDestroy {
    Ref<Object> object;
    double due = 0.0;
};

struct WorldState {
    // In no lasting order: a removal moves the last object into the gap. Each object's mWorldIndex
    // is its place here.
    std::vector<std::unique_ptr<GameObject>> objects;
    TransformList roots;
    // May hold nulls between a LiveOff and the next EndFrame, as may the hook lists.
    std::vector<Component*> live;
    // The live components whose Update / LateUpdate is worth calling, in the order of live.
    std::vector<Component*> hooked[2];
    bool liveHasHoles = false;
    std::vector<Ref<Component>> startQueue;
    // Swapped with startQueue, so that Start can queue more while this one is being walked.
    std::vector<Ref<Component>> startBatch;
    std::vector<PendingDestroy> pending;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    int buildDepth = 0;
    // May name an object several times, once for itself and once per added component;
    // WakeComponent makes the repeats harmless.
    std::vector<Ref<GameObject>> built;
    ScratchLists<Ref<GameObject>> builtScratch;
    ScratchLists<Ref<Transform>> childScratch;
    ScratchLists<GameObject*> treeScratch;
    ScratchLists<Ref<Object>> dueScratch;
};

WorldState& W() {
    static WorldState w;
    return w;
}

// Parents come before their children, an order that OnDisable and OnDestroy calls then follow.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectTree(t->GetChild(i)->gameObject(), out);
}

void RemoveFrom(TransformList& list, Transform* t) {
    auto it = std::find(list.begin(), list.end(), t);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- building ----

void World::BeginBuild() { ++W().buildDepth; }

void World::EndBuild() {
    WorldState& w = W();
    // An end without a beginning is ignored.
    if (w.buildDepth == 0) return;
    if (--w.buildDepth > 0) return;
    ScratchLists<Ref<GameObject>>::Use scratch(w.builtScratch);
    std::vector<Ref<GameObject>>& built = scratch.list();
    // Swapped out first, so that a build scope opened by an Awake below fills an empty list of its
    // own.
    built.swap(w.built);
    for (const Ref<GameObject>& ref : built) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        // By index with the size read again each turn, because a hook may add components to the
        // object.
        for (std::size_t i = 0; i < go->mComponents.size(); ++i) {
            if (!go->IsAlive() || !go->activeInHierarchy()) break;
            WakeComponent(go->mComponents[i].get());
        }
    }
}

bool World::building() { return W().buildDepth > 0; }

// ---- objects ----

GameObject* World::NewObject(std::string name) {
    WorldState& w = W();
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* go = owned.get();
    go->mWorldIndex = w.objects.size();
    w.objects.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    go->mTransform = t.get();
    t->mGameObject = go;
    go->mComponents.push_back(std::move(t));
    // A new object starts among the roots; SetParent moves it from there.
    w.roots.push_back(go->mTransform);
    if (w.buildDepth > 0) w.built.push_back(go);
    return go;
}

TransformList& World::MutableRoots() { return W().roots; }
const TransformList& World::roots() { return W().roots; }
std::size_t World::objectCount() { return W().objects.size(); }

// Objects created by fn are visited too, as the size is read each turn. fn should not destroy at
// once, since that moves the last object into an earlier slot.
void World::ForEachObject(const std::function<void(GameObject*)>& fn) {
    WorldState& w = W();
    for (std::size_t i = 0; i < w.objects.size(); ++i) fn(w.objects[i].get());
}

const std::vector<Component*>& World::liveComponents() { return W().live; }

// ---- lifecycle ----

void World::OnComponentAdded(Component* c) {
    GameObject* go = c->gameObject();
    // Components of an inactive object sleep until PropagateActive wakes them.
    if (!go->activeInHierarchy()) return;
    if (W().buildDepth > 0) {
        W().built.push_back(go);
        return;
    }
    WakeComponent(c);
}

// Can be called again at no cost: Awake runs once, and a component that is already live is left
// alone.
void World::WakeComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (!c->IsAlive() || !go->activeInHierarchy()) return;
    if (!c->mAwoken) {
        // Reached when a builder activates an object: it joins the queue, so Awake sees the
        // finished scene part.
        if (W().buildDepth > 0) {
            W().built.push_back(go);
            return;
        }
        // Set before the call, so that an Awake which switches its own object off and on does not
        // run twice.
        c->mAwoken = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object.
        if (!c->IsAlive() || !go->IsAlive() || !go->activeInHierarchy()) return;
    }
    if (c->mEnabled && !c->mLive) LiveOn(c);
}

void World::LiveOn(Component* c) {
    WorldState& w = W();
    c->mLive = true;
    c->mLiveIndex = static_cast<int>(w.live.size());
    w.live.push_back(c);
    for (int h = 0; h < 2; ++h) {
        if (c->mEmptyHooks & HookBit(h)) continue;
        c->mHookIndex[h] = static_cast<int>(w.hooked[h].size());
        w.hooked[h].push_back(c);
    }
    // mStarted keeps a re-enabled component from a second Start; mStartQueued keeps one switched
    // off and on before RunStarts from being queued twice.
    if (!c->mStarted && !c->mStartQueued) {
        c->mStartQueued = true;
        w.startQueue.push_back(c);
    }
    // Called last, with the lists in place, so that a component disabling itself here is found and
    // removed by LiveOff.
    c->OnEnable();
}

void World::LiveOff(Component* c) {
    if (!c->mLive) return;
    WorldState& w = W();
    c->mLive = false;
    if (c->mLiveIndex >= 0 && static_cast<std::size_t>(c->mLiveIndex) < w.live.size() &&
        w.live[static_cast<std::size_t>(c->mLiveIndex)] == c) {
        // Nulled, not erased: erasing would shift the entries under a running pass and spoil the
        // places stored in other components.
        w.live[static_cast<std::size_t>(c->mLiveIndex)] = nullptr;
        w.liveHasHoles = true;
    }
    c->mLiveIndex = -1;
    for (int h = 0; h < 2; ++h) Unhook(c, h);
    c->OnDisable();
}

void World::RefreshActive(GameObject* go) {
    const Transform* p = go->transform()->parent();
    // A root counts as having an active parent, so only its own switch decides.
    PropagateActive(go, p ? p->gameObject()->activeInHierarchy() : true);
}

void World::PropagateActive(GameObject* go, bool parentActive) {
    const bool now = parentActive && go->mActiveSelf;
    // Without a change here nothing below can change either. Objects being destroyed are left out,
    // as DestroyObjectNow stops their components itself.
    if (now == go->mActiveInHierarchy || go->mDestroying) return;
    go->mActiveInHierarchy = now;
    if (now) {
        // Parents wake before their children; a hook may deactivate or destroy on the way.
        for (std::size_t i = 0; i < go->mComponents.size(); ++i) {
            // A hook that switched the object off has already run this function for it, so the
            // outer walk gives up.
            if (!go->IsAlive() || !go->mActiveInHierarchy) return;
            WakeComponent(go->mComponents[i].get());
        }
    } else {
        for (std::size_t i = 0; i < go->mComponents.size(); ++i) {
            Component* c = go->mComponents[i].get();
            LiveOff(c);
            RoutineScheduler::StopAll(c);
        }
    }
    if (!go->IsAlive()) return;
    ScratchLists<Ref<Transform>>::Use scratch(W().childScratch);
    std::vector<Ref<Transform>>& children = scratch.list();
    // Copied, because hooks may reparent or destroy children during the walk.
    children.assign(go->mTransform->mChildren.begin(), go->mTransform->mChildren.end());
    for (const Ref<Transform>& child : children) {
        if (!go->IsAlive()) return;
        // A child that was moved away is skipped; SetParent has already refreshed it under its new
        // parent.
        if (Transform* t = child.get(); t && t->parent() == go->mTransform)
            PropagateActive(t->gameObject(), go->mActiveInHierarchy);
    }
}

void World::RunStarts() {
    WorldState& w = W();
    // Components that go live during a Start are started in this same call.
    while (!w.startQueue.empty()) {
        w.startBatch.clear();
        w.startBatch.swap(w.startQueue);
        for (const Ref<Component>& ref : w.startBatch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared even when the component is no longer live, so that enabling it later queues
            // it again.
            c->mStartQueued = false;
            if (c->mLive && !c->mStarted) {
                c->mStarted = true;
                c->Start();
            }
        }
    }
}

void World::Unhook(Component* c, int h) {
    WorldState& w = W();
    const int i = c->mHookIndex[h];
    c->mHookIndex[h] = -1;
    auto& list = w.hooked[h];
    // The index is -1 once unhooked, which makes a second call harmless.
    if (i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)] == c) {
        list[static_cast<std::size_t>(i)] = nullptr;
        w.liveHasHoles = true;
    }
}

// Ends the calls for good: the entry is nulled now, and LiveOn leaves the component off that list
// from here on.
void World::NoteEmptyHook(Component* c, std::uint8_t hook) {
    c->mEmptyHooks |= hook;
    Unhook(c, hook == kUpdateHook ? 0 : 1);
}

void World::RunUpdates() {
    const auto& list = W().hooked[0];
    // Components enabled during the pass wait for the next frame; the list may grow meanwhile.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Null marks a component that left during the frame; one not yet started waits for the
        // next RunStarts.
        if (c && c->mStarted) c->Update();
    }
}

void World::RunLateUpdates() {
    const auto& list = W().hooked[1];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->mStarted) c->LateUpdate();
    }
}

void World::SendApplicationPause(bool paused) {
    WorldState& w = W();
    // Unlike the update passes, this reads the size each turn, so components that go live on the
    // way hear of it too.
    for (std::size_t i = 0; i < w.live.size(); ++i)
        if (Component* c = w.live[i]) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    WorldState& w = W();
    for (std::size_t i = 0; i < w.live.size(); ++i)
        if (Component* c = w.live[i]) c->OnApplicationFocus(focused);
}

// ---- destruction ----

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    // Even without a delay the object lives on until EndFrame. A negative delay counts as 0, and
    // of several requests for one object the earliest due wins.
    W().pending.push_back({Ref<Object>(object), Time::time() + std::max(0.0f, delay)});
}

// The hooks run and the object is marked destroyed before this returns, but its memory stays until
// EndFrame.
void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    if (dynamic_cast<Transform*>(c) && c->gameObject()->transform() == c) {
        Log::Error("a Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    GameObject* go = c->gameObject();
    LiveOff(c);
    RoutineScheduler::StopAll(c);
    // A component that never awoke gets no OnDestroy.
    if (c->mAwoken && c->IsAlive()) c->OnDestroy();
    if (!c->IsAlive()) return;
    c->MarkDestroyed();
    auto& comps = go->mComponents;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            // Parked rather than freed, since one of its own methods may be on the call stack.
            W().deadComponents.push_back(std::move(*it));
            comps.erase(it);
            ++go->mComponentsVersion;
            break;
        }
    }
}

void World::DestroyObjectNow(GameObject* go) {
    if (go->mDestroying) return;
    ScratchLists<GameObject*>::Use scratch(W().treeScratch);
    std::vector<GameObject*>& tree = scratch.list();
    CollectTree(go, tree);
    // The whole tree is marked before any hook runs, so a hook that destroys part of it returns at
    // the guard above.
    for (GameObject* g : tree) g->mDestroying = true;
    // Everything stops first, then everything hears that it ends.
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->mComponents.size(); ++i) {
            Component* c = g->mComponents[i].get();
            LiveOff(c);
            RoutineScheduler::StopAll(c);
        }
    }
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->mComponents.size(); ++i) {
            Component* c = g->mComponents[i].get();
            if (c->mAwoken && c->IsAlive()) c->OnDestroy();
        }
    }
    Transform* t = go->transform();
    // Only the top is unlinked; the objects below die with it. Siblings() reads mParent, so the
    // removal must come before the reset.
    RemoveFrom(t->Siblings(), t);
    t->mParent = nullptr;
    WorldState& w = W();
    for (GameObject* g : tree) {
        for (auto& c : g->mComponents) {
            RoutineScheduler::StopAll(c.get());  // routines started by OnDestroy
            c->MarkDestroyed();
        }
        g->MarkDestroyed();
        const std::size_t idx = g->mWorldIndex;
        if (idx < w.objects.size() && w.objects[idx].get() == g) {
            w.deadObjects.push_back(std::move(w.objects[idx]));
            if (idx != w.objects.size() - 1) {
                // Fills the gap with the last object: removing index 1 of 5 moves the one at 4 to
                // 1 and updates its mWorldIndex.
                w.objects[idx] = std::move(w.objects.back());
                w.objects[idx]->mWorldIndex = idx;
            }
            w.objects.pop_back();
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // DestroySceneObjects looks only at roots, so the mark goes there and keeps the whole tree,
    // not just the object passed in.
    object->transform()->root()->gameObject()->mKept = true;
}

void World::EndFrame() {
    WorldState& w = W();
    // Destructions that are due; more may be asked for by OnDestroy, and those count too.
    for (bool again = true; again;) {
        again = false;
        const double now = Time::time();
        ScratchLists<Ref<Object>>::Use scratch(w.dueScratch);
        std::vector<Ref<Object>>& due = scratch.list();
        for (std::size_t i = 0; i < w.pending.size();) {
            if (w.pending[i].due <= now + 1e-9 || !w.pending[i].object) {
                if (w.pending[i].object) due.push_back(w.pending[i].object);
                // The last entry takes this place and i stays, so that it is examined next.
                w.pending[i] = w.pending.back();
                w.pending.pop_back();
            } else {
                ++i;
            }
        }
        // Collected first and destroyed afterwards, because OnDestroy may add to pending. Another
        // round follows until nothing is due.
        for (const Ref<Object>& ref : due) {
            if (Object* o = ref.get()) {
                DestroyImmediate(o);
                again = true;
            }
        }
    }
    if (w.liveHasHoles) {
        // Closes the holes of a list in order, telling each component its new place.
        const auto compact = [](auto& list, auto&& placeOf) {
            std::size_t kept = 0;
            for (Component* c : list)
                if (c) {
                    placeOf(c) = static_cast<int>(kept);
                    // Works in place, as kept never passes the reading position: A, null, C
                    // becomes A, C, and C's index goes from 2 to 1.
                    list[kept++] = c;
                }
            list.resize(kept);
        };
        compact(w.live, [](Component* c) -> int& { return c->mLiveIndex; });
        compact(w.hooked[0], [](Component* c) -> int& { return c->mHookIndex[0]; });
        compact(w.hooked[1], [](Component* c) -> int& { return c->mHookIndex[1]; });
        w.liveHasHoles = false;
    }
    // Pointers to what was destroyed during the frame stop being valid here.
    w.deadComponents.clear();
    w.deadObjects.clear();
}

void World::DestroySceneObjects() {
    // Gathered beforehand, since DestroyObjectNow edits the root list. The Refs cover a root that
    // another one's OnDestroy has already destroyed.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* t : W().roots)
        if (!t->gameObject()->mKept) doomed.push_back(t->gameObject());
    for (const Ref<GameObject>& g : doomed)
        if (g) DestroyObjectNow(g.get());
}

void World::Clear() {
    WorldState& w = W();
    // OnDestroy may create new roots, hence several passes; the limit ends the loop when a hook
    // keeps making more. Kept objects go as well.
    for (int pass = 0; pass < 4 && !w.roots.empty(); ++pass) {
        std::vector<Ref<GameObject>> all;
        for (Transform* t : w.roots) all.push_back(t->gameObject());
        for (const Ref<GameObject>& g : all)
            if (g) DestroyObjectNow(g.get());
    }
    w.pending.clear();
    w.startQueue.clear();
    w.built.clear();
    // A scope still open is forgotten, and its later EndBuild does nothing.
    w.buildDepth = 0;
    RoutineScheduler::Clear();
    // With pending empty this only closes the holes and frees the dead.
    EndFrame();
}

}  // namespace engine
