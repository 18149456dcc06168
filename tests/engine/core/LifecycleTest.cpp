/*
 * Steps a small world through whole frames and compares the hooks that ran with the order
 * expected. Recorder components append "id.Hook" to one shared list, gCalls; a test builds
 * objects, clears the list where earlier calls would be noise, runs StepCoreFrame and compares.
 * Around that core stand tests of handles that go null, delayed and immediate destruction, lookups
 * that skip inactive objects, prefabs, a static single-instance handle and the per-frame passes
 * that leave out components without a hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using loglark_test::StepCoreFrame;
using loglark_test::StepCoreFrames;

namespace {

// Shared by the tests of this file, so the fixture's SetUp empties it before each one.
std::vector<std::string> gCalls;

// The id is read when a hook runs, not when the component is made: one renamed after AddComponent
// on an active object has already logged its Awake and OnEnable as "r".
class Recorder : public Component {
public:
    std::string id = "r";
    int configured = 0;  // set by a builder before Awake
    int seenAtAwake = -1;
    bool deactivateInAwake = false;
    void Awake() override {
        seenAtAwake = configured;
        gCalls.push_back(id + ".Awake");
        if (deactivateInAwake) gameObject()->SetActive(false);
    }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
    }
};

using Calls = std::vector<std::string>;

// On an active object AddComponent runs Awake and OnEnable before it returns; Start waits for the
// first frame, right before Update. After Destroy the object still gets Update and LateUpdate of
// the frame at whose end it goes.
TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable"}));
    StepCoreFrame();
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    gCalls.clear();
    Destroy(go);
    EXPECT_TRUE(gCalls.empty()) << "Destroy waits for the end of the frame";
    StepCoreFrame();
    EXPECT_EQ(gCalls, (Calls{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ABuildWakesObjectsOnlyWhenItEnds) {
    Recorder* r = nullptr;
    {
        // While this scope lives, new components stay unwoken, so configured can be set first.
        // Awake and OnEnable run when it closes, and Awake sees 7, not 0.
        BuildScope build;
        auto* go = GameObject::Create("built");
        r = go->AddComponent<Recorder>();
        r->configured = 7;
        EXPECT_TRUE(gCalls.empty());
    }
    EXPECT_EQ(r->seenAtAwake, 7);
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsSleepUntilActivated) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // Added to an object that is off through its parent, the component is not even awoken, though
    // the child's own flag stays true. Activating the parent makes up for it at once.
    auto* r = child->AddComponent<Recorder>();
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    StepCoreFrame();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(r->awoken());

    parent->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable"}));
    gCalls.clear();
    parent->SetActive(false);
    EXPECT_EQ(gCalls, (Calls{"r.OnDisable"}));
    gCalls.clear();
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"r.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, AwakeThatDeactivatesSkipsOnEnable) {
    GameObject* go = nullptr;
    {
        // The scope leaves time to set the flag before Awake; without it Awake would have run
        // inside AddComponent and the flag would come too late.
        BuildScope build;
        go = GameObject::Create("w");
        go->AddComponent<Recorder>()->deactivateInAwake = true;
    }
    EXPECT_EQ(gCalls, (Calls{"r.Awake"}));
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable) {
    auto* r = GameObject::Create("x")->AddComponent<Recorder>();
    // Switched off before its first frame, so Start has not run yet; it is still owed and comes in
    // the first frame after enabling.
    r->SetEnabled(false);
    StepCoreFrame();
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    gCalls.clear();
    r->SetEnabled(true);
    StepCoreFrame();
    EXPECT_EQ(gCalls, (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadNullOnceDestroyed) {
    auto* go = GameObject::Create("h");
    auto* r = go->AddComponent<Recorder>();
    // Unlike the raw pointers, a Ref can be tested after its target is gone; go and r must not be
    // used past the frame that destroys them.
    Ref<GameObject> goRef = go;
    Ref<Recorder> rRef = r;
    Ref<Transform> tRef = go->transform();
    Destroy(go);
    EXPECT_TRUE(goRef && rRef) << "still there until the frame ends";
    StepCoreFrame();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(rRef);
    EXPECT_TRUE(tRef == nullptr);
    // A new object never makes an old handle come back.
    GameObject::Create("h2");
    EXPECT_FALSE(goRef);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesGameTime) {
    auto* go = GameObject::Create("d");
    Ref<GameObject> ref = go;
    Destroy(go, 0.5f);
    // 20 steps make 0.4 s of the 0.5 s wait. The 50 steps at time scale 0 add nothing, and 6 more
    // bring 0.52 s, one step past the limit, so rounding cannot decide the result.
    StepCoreFrames(20, 0.02);  // 0.4 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    StepCoreFrames(50, 0.02);
    EXPECT_TRUE(ref) << "paused game time does not count";
    Time::SetTimeScale(1);
    StepCoreFrames(6, 0.02);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateTakesTheWholeTreeAtOnce) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>()->id = "p";
    child->AddComponent<Recorder>()->id = "c";
    Ref<GameObject> childRef = child;
    // Drops the Awake and OnEnable calls, which were logged under "r" before the ids were set.
    gCalls.clear();
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(gCalls, (Calls{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(World::roots().size(), 0u);
    EXPECT_EQ(World::objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = GameObject::Create("o");
    auto* r = go->AddComponent<Recorder>();
    DestroyImmediate(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    loglark_test::LogCapture log;
    // The Transform is the one component that stays: the request is refused with a log message, so
    // the capture has to be in place before it.
    DestroyImmediate(go->transform());
    EXPECT_TRUE(go->transform() != nullptr);
    EXPECT_TRUE(log.Contains("Transform cannot be destroyed"));
}

TEST_F(LifecycleTest, ComponentLookupsHonourInactiveWhenAsked) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    auto* deep = b->AddComponent<Recorder>();
    a->SetActive(false);
    // b is active itself but sits under a, which is off, so its Recorder is skipped unless
    // inactive objects are asked for.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 0u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The upward search begins with the object itself, and here it finds b's own component
    // although b is inactive in the hierarchy.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
    auto* top = root->AddComponent<Recorder>();
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), deep);
    DestroyImmediate(deep);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), top);
}

TEST_F(LifecycleTest, FindSkipsInactiveObjects) {
    auto* a = GameObject::Create("Target");
    a->SetTag("Gold");
    EXPECT_EQ(GameObject::Find("Target"), a);
    EXPECT_EQ(GameObject::FindWithTag("Gold"), a);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Gold").empty());
}

TEST_F(LifecycleTest, PrefabsAreBuiltThenWokenAtTheirPlacement) {
    // The builder sets configured after AddComponent, yet Awake must see 3, so waking has to wait
    // until the build is finished.
    Resources::RegisterPrefab("Things/Box", [] {
        auto* root = GameObject::Create("Box");
        auto* r = root->AddComponent<Recorder>();
        r->configured = 3;
        auto* lid = GameObject::Create("Lid");
        lid->transform()->SetParent(root->transform(), false);
        lid->transform()->SetLocalPosition({0, 1, 0});
        return root;
    });
    auto* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});

    // The position given is in world space: under a holder at x = 10 the box ends at x = 1, not
    // 11.
    GameObject* box = Instantiate(Resources::LoadPrefab("Things/Box"), {1, 2, 3}, Euler(0, 90, 0), holder->transform());
    EXPECT_EQ(box->transform()->parent(), holder->transform());
    const Vector3 p = box->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_EQ(box->GetComponent<Recorder>()->seenAtAwake, 3);
    // The lid turned with the box: its local up stays local up.
    const Vector3 lid = box->transform()->Find("Lid")->position();
    // A turn about the y axis leaves the lid's offset of 1 upright: 2 + 1 = 3.
    EXPECT_NEAR(lid.y, 3, 1e-5);

    GameObject* second = Instantiate(Resources::LoadPrefab("Things/Box"), holder->transform());
    EXPECT_NEAR(second->transform()->position().x, 10, 1e-5) << "keeps the prefab's local placement";

    try {
        Resources::LoadPrefab("Things/Nope");
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Things/Nope"), std::string::npos);
    }
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard a further Recorder would be added each frame, and the second
            // frame's calls would hold its Awake too.
            if (done) return;
            done = true;
            gameObject()->AddComponent<Recorder>();
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    StepCoreFrame();
    // Awake at once, but Start, Update and LateUpdate only from the next frame.
    EXPECT_EQ(gCalls, (Calls{"r.Awake", "r.OnEnable"}));
    gCalls.clear();
    StepCoreFrame();
    EXPECT_EQ(gCalls, (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
}

}  // namespace

namespace {

// The single-instance pattern: a static handle set in Awake, cleared in OnDestroy only if it
// still names this instance.
class Single final : public Component {
public:
    static inline Ref<Single> ins;
    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins == this) ins = nullptr;
    }
};

TEST_F(LifecycleTest, SingleInstanceHandlesCompareWithPlainPointers) {
    auto* first = GameObject::Create("a")->AddComponent<Single>();
    EXPECT_TRUE(Single::ins == first);
    const Single* asConst = first;
    EXPECT_TRUE(Single::ins == asConst);
    // The second Awake simply takes over the handle; nothing checks for an earlier instance.
    auto* second = GameObject::Create("b")->AddComponent<Single>();
    EXPECT_TRUE(Single::ins == second);
    EXPECT_FALSE(Single::ins == first);
    DestroyImmediate(first->gameObject());
    EXPECT_TRUE(Single::ins == second) << "an older instance's end leaves the newer one in place";
    DestroyImmediate(second->gameObject());
    EXPECT_TRUE(Single::ins == nullptr);
}

}  // namespace

namespace {

// Components with no Update or LateUpdate of their own are left out of those passes; the ones
// around them keep theirs, in order, through compactions of the live list and re-enables.
class Quiet final : public Component {};
// Has a late hook but no Update, so it must show up in one pass and be missing from the other.
class OnlyLate final : public Component {
public:
    std::string id;
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
};

TEST_F(LifecycleTest, PassesSkipEmptyHooksAndKeepTheOthersInOrder) {
    auto* q1 = GameObject::Create("q1")->AddComponent<Quiet>();
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    a->id = "a";
    auto* q2 = GameObject::Create("q2")->AddComponent<Quiet>();
    auto* late = GameObject::Create("late")->AddComponent<OnlyLate>();
    late->id = "late";
    auto* b = GameObject::Create("b")->AddComponent<Recorder>();
    b->id = "b";
    StepCoreFrame();
    gCalls.clear();

    // Holes in the live list are closed at the end of the frame: the hooks move with their slots.
    DestroyImmediate(q1->gameObject());
    DestroyImmediate(q2->gameObject());
    StepCoreFrame();
    // The first of these two frames starts with the holes still there, the second after they are
    // closed; both must give the same calls.
    StepCoreFrame();
    const Calls frame = {"a.Update", "b.Update", "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"};
    Calls two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    EXPECT_EQ(gCalls, two);

    // Switched off and on again, a component comes last in the passes and still gets its hooks.
    a->SetEnabled(false);
    // The live order was a, late, b. Putting a at the end gives late, b, a; then late goes to the
    // end too: b, a, late.
    a->SetEnabled(true);
    late->gameObject()->SetActive(false);
    late->gameObject()->SetActive(true);
    gCalls.clear();
    StepCoreFrame();
    EXPECT_EQ(gCalls, (Calls{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate", "late.LateUpdate"}));

    // A component that wakes without Update and gains none later is never called: a new one
    // made in the same frame as others is still passed over.
    GameObject::Create("q3")->AddComponent<Quiet>();
    auto* c = GameObject::Create("c")->AddComponent<Recorder>();
    c->id = "c";
    gCalls.clear();
    StepCoreFrame();
    // The newcomer's Start comes before the frame's first Update, and c, last to wake, is last in
    // both passes.
    EXPECT_EQ(gCalls, (Calls{"c.Start", "b.Update", "a.Update", "c.Update", "b.LateUpdate", "a.LateUpdate",
                             "late.LateUpdate", "c.LateUpdate"}));
}

}  // namespace
