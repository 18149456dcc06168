// Objects, components and routine frames live in recycled blocks: a block is handed out again
// for what is made next, and what is made in it must be as fresh as if it came from the heap.
// The passes that make, wake and end objects keep their lists between frames, and must hold
// when a hook starts one of them again from inside.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using loglark_test::StepCoreFrame;
using loglark_test::StepCoreFrames;

namespace {

// Whether freed blocks come back here (not under AddressSanitizer, which sees every block).
bool Recycling() {
    // The second request is for the same size straight after the free, so a pool that keeps blocks
    // answers with the same address. Only the addresses are compared, after both blocks are freed;
    // nothing is read through them.
    void* a = BlockPool::Allocate(200);
    BlockPool::Free(a, 200);
    void* b = BlockPool::Allocate(200);
    BlockPool::Free(b, 200);
    return a == b;
}

// The cases fit classes 16 bytes wide up to 512 and 128 wide above it: 600 and 640 share the class
// that ends at 640, while 641 falls in the next, and 1921 shares one with 2048. A request for 0
// bytes shares the class of 1.
TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
    if (!Recycling()) GTEST_SKIP() << "blocks go to the heap under this build";
    struct Case {
        std::size_t freed, asked;
        bool same;
    };
    const Case cases[] = {
        {16, 16, true},   {1, 16, true},     {17, 32, true},   {24, 17, true},    {16, 17, false},    {0, 1, true},
        {512, 497, true}, {512, 513, false}, {600, 640, true}, {640, 641, false}, {2048, 1921, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freed << " then " << c.asked);
        void* block = BlockPool::Allocate(c.freed);
        // Counted after the Allocate, which may itself have taken a waiting block; counted
        // earlier, the +1 below could be off by one.
        const std::size_t waiting = BlockPool::freeBlocks();
        BlockPool::Free(block, c.freed);
        EXPECT_EQ(BlockPool::freeBlocks(), waiting + 1);
        void* again = BlockPool::Allocate(c.asked);
        EXPECT_EQ(again == block, c.same);
        // Freed with the size it was asked for, not c.freed: when the two classes differ, this is
        // another block and belongs to the other list.
        BlockPool::Free(again, c.asked);
    }
    // Larger blocks are the heap's: none is kept.
    const std::size_t waiting = BlockPool::freeBlocks();
    BlockPool::Free(BlockPool::Allocate(BlockPool::kMaxBlock + 1), BlockPool::kMaxBlock + 1);
    EXPECT_EQ(BlockPool::freeBlocks(), waiting);
}

// All blocks stay allocated until the last is written, so two that overlapped would spoil each
// other's bytes and fail the read-back.
TEST(BlockPool, BlocksAreAlignedAndHoldWhatIsWrittenToThem) {
    std::vector<void*> blocks;
    // Steps of 37 give 82 sizes, from 1 to 2998, that fall at varying distances from a multiple of
    // 16.
    for (std::size_t size = 1; size <= 3000; size += 37) {
        auto* p = static_cast<unsigned char*>(BlockPool::Allocate(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % BlockPool::kAlignment, 0u) << size;
        // The pattern starts at the block's own size, modulo 256, so blocks differ: the one of 38
        // bytes starts with 38, the one of 297 with 41.
        for (std::size_t i = 0; i < size; ++i) p[i] = static_cast<unsigned char>(size + i);
        blocks.push_back(p);
    }
    // Free needs the size each block was allocated with. It isn't stored, so this loop repeats the
    // same steps of 37 in the order the blocks were pushed; change both loops together.
    std::size_t size = 1;
    for (void* b : blocks) {
        const auto* p = static_cast<const unsigned char*>(b);
        for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(size + i)) << size;
        BlockPool::Free(b, size);
        size += 37;
    }
}

// Free lists belong to the thread that calls Free, not to the one that allocated. The block leaves
// this thread for good, so the count here must be the same before and after.
TEST(BlockPool, ABlockFreedOnAnotherThreadGoesToThatThreadsLists) {
    if (!Recycling()) GTEST_SKIP() << "blocks go to the heap under this build";
    void* block = BlockPool::Allocate(100);
    const std::size_t mine = BlockPool::freeBlocks();
    std::size_t theirs = 0;
    std::thread other([&] {
        // Read inside the new thread, because freeBlocks() counts the lists of the calling thread.
        const std::size_t before = BlockPool::freeBlocks();
        BlockPool::Free(block, 100);
        theirs = BlockPool::freeBlocks() - before;
        void* again = BlockPool::Allocate(100);
        EXPECT_EQ(again, block) << "that thread hands it out again";
        BlockPool::Free(again, 100);
    });
    // The join must come before theirs is read, as the other thread writes it without a lock.
    other.join();
    EXPECT_EQ(theirs, 1u);
    EXPECT_EQ(BlockPool::freeBlocks(), mine);
}

// Only the array of string objects comes from the pool; the characters are allocated by
// std::string itself. Growing to 300 items moves that array through ever larger blocks, and each
// move must carry the strings along.
TEST(BlockPool, ContainersOverThePoolKeepTheirContentsAsTheyGrowAndShrink) {
    std::vector<std::string, PoolAllocator<std::string>> v;
    for (int i = 0; i < 300; ++i) v.push_back("item " + std::to_string(i) + " of a list long enough for the heap");
    // Removes items 10 to 249, which leaves 60: index 9 still holds item 9, index 10 now holds
    // item 250.
    v.erase(v.begin() + 10, v.begin() + 250);
    v.shrink_to_fit();
    ASSERT_EQ(v.size(), 60u);
    EXPECT_EQ(v[9], "item 9 of a list long enough for the heap");
    EXPECT_EQ(v[10], "item 250 of a list long enough for the heap");
    EXPECT_EQ(v.back(), "item 299 of a list long enough for the heap");
}

// ---- objects made in recycled blocks ----

std::vector<std::string> gHooks;

// Awake and Start log field values, so anything left from an earlier occupant of the block would
// show in gHooks, as "Awake 99" for instance. Update only counts, which keeps the expected hook
// lists independent of the number of frames.
class Fresh : public Component {
public:
    int value = 7;
    std::string text = "made";
    std::vector<int> seen;
    int updates = 0;
    void Awake() override { gHooks.push_back("Awake " + std::to_string(value)); }
    void OnEnable() override { gHooks.push_back("OnEnable"); }
    void Start() override { gHooks.push_back("Start " + text); }
    void Update() override { ++updates; }
    void OnDestroy() override { gHooks.push_back("OnDestroy"); }
};

class RecycledObjectTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // gHooks is a global that outlives each test, so it is emptied after the engine is set up.
        gHooks.clear();
    }
};

using Hooks = std::vector<std::string>;

TEST_F(RecycledObjectTest, AnObjectMadeInABlockJustFreedIsAsFreshAsANewOne) {
    GameObject* first = GameObject::Create("Trunk");
    first->SetTag("Branch");
    first->SetLayer(4);
    GameObject* firstChild = GameObject::Create("Part");
    firstChild->transform()->SetParent(first->transform(), false);
    Fresh* old = first->AddComponent<Fresh>();
    // Start has to run before the fields are changed, or the log would read "Start changed".
    StepCoreFrames(2);
    old->value = 99;
    old->text = "changed";
    old->seen = {1, 2, 3};
    const std::int64_t oldId = old->GetInstanceID();
    const Ref<Fresh> oldRef = old;
    const Ref<GameObject> oldObject = first;
    // Bare addresses, kept for comparing only: the objects behind them are gone after the next
    // frame.
    const void* oldBlock = old;
    const void* oldObjectBlock = first;
    const void* oldChildBlock = firstChild;
    Destroy(first);
    StepCoreFrame();  // ended and freed at the end of the frame
    EXPECT_EQ(gHooks, (Hooks{"Awake 7", "OnEnable", "Start made", "OnDestroy"}));
    gHooks.clear();

    GameObject* second = GameObject::Create("Trunk");
    Fresh* made = second->AddComponent<Fresh>();
    if (Recycling()) {
        EXPECT_EQ(static_cast<const void*>(made), oldBlock) << "the test is about a recycled block";
        // Two GameObjects were freed, the root and its child, and either block may be handed out
        // first.
        EXPECT_TRUE(static_cast<const void*>(second) == oldObjectBlock ||
                    static_cast<const void*>(second) == oldChildBlock);
    }
    EXPECT_EQ(made->value, 7);
    EXPECT_EQ(made->text, "made");
    EXPECT_TRUE(made->seen.empty());
    EXPECT_EQ(made->updates, 0);
    // The address may be the same as before, so the instance id is what tells the new component
    // from the old one.
    EXPECT_NE(made->GetInstanceID(), oldId);
    EXPECT_FALSE(oldRef) << "a handle to what lived there before reads null";
    EXPECT_FALSE(oldObject);
    EXPECT_TRUE(Ref<Fresh>(made));
    EXPECT_EQ(second->tag(), "Untagged");
    EXPECT_EQ(second->layer(), 0);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform()->childCount(), 0);
    // The Transform that comes with the object, and Fresh.
    EXPECT_EQ(second->components().size(), 2u);
    EXPECT_EQ(second->GetComponent<Fresh>(), made);
    StepCoreFrames(3);
    EXPECT_EQ(gHooks, (Hooks{"Awake 7", "OnEnable", "Start made"})) << "its hooks run as for any new object";
    // Three frames give three updates, so Update already runs in the same frame as Start.
    EXPECT_EQ(made->updates, 3);
}

class Counting : public Component {
public:
    std::vector<int> ticks;
    // The counter lives in the coroutine frame, so a recycled frame that kept its old state would
    // not begin at 0. The first tick is pushed by StartCoroutine itself, before any frame is
    // stepped.
    Routine Co_Count(int upTo) {
        int local = 0;
        while (local < upTo) {
            ticks.push_back(local);
            ++local;
            co_await NextFrame();
        }
    }
};

TEST_F(RecycledObjectTest, ARoutineInARecycledFrameStartsFromItsBeginning) {
    auto* c = GameObject::Create("Counter")->AddComponent<Counting>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        c->ticks.clear();
        c->StartCoroutine(c->Co_Count(3));
        // 0 is pushed at the start, 1 and 2 in the first two frames, and the third frame leaves
        // the loop; the fourth is spare.
        StepCoreFrames(4);
        EXPECT_EQ(c->ticks, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(RoutineScheduler::Count(), 0u);
    }
    // Stopped halfway, then again: its frame is freed and the next one is new.
    c->ticks.clear();
    c->StartCoroutine(c->Co_Count(10));
    StepCoreFrame();
    // By now 0 and 1 are pushed. The stopped routine must add no more, so the rest of the list, 0
    // and 1 again, comes from the new one.
    c->StopAllCoroutines();
    c->StartCoroutine(c->Co_Count(2));
    StepCoreFrames(3);
    EXPECT_EQ(c->ticks, (std::vector<int>{0, 1, 0, 1}));
}

// ---- passes started again from inside themselves ----

class EndsOthers : public Component {
public:
    Ref<GameObject> other;
    Ref<GameObject> toggle;
    void OnDestroy() override {
        gHooks.push_back(name() + ".OnDestroy");
        // The Ref reads null once its object has ended, so nothing is ended twice. The call runs
        // inside the pass that is ending this object, which is the nesting under test.
        if (other) DestroyImmediate(other.get());
    }
    void OnDisable() override {
        gHooks.push_back(name() + ".OnDisable");
        // Flips the target's own state, so the result depends on what it was: an active tree is
        // switched off.
        if (toggle) toggle->SetActive(!toggle->activeSelf());
    }
    void OnEnable() override { gHooks.push_back(name() + ".OnEnable"); }
};

// Makes children + 1 objects, each with an EndsOthers, so every object in the tree logs its own
// hooks. Children are named after the root: a0, a1 and so on.
GameObject* Tree(const std::string& name, int children) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<EndsOthers>();
    for (int i = 0; i < children; ++i) {
        GameObject* c = GameObject::Create(name + std::to_string(i));
        c->transform()->SetParent(root->transform(), false);
        c->AddComponent<EndsOthers>();
    }
    return root;
}

TEST_F(RecycledObjectTest, EndingATreeFromTheEndOfAnotherEndsBothWhole) {
    GameObject* a = Tree("a", 2);
    GameObject* b = Tree("b", 3);
    a->GetComponent<EndsOthers>()->other = b;
    StepCoreFrame();
    gHooks.clear();
    const std::size_t before = World::objectCount();
    DestroyImmediate(a);
    // Three objects in a and four in b, all gone when the call returns, without a frame being
    // stepped.
    EXPECT_EQ(World::objectCount(), before - 7);
    int destroyed = 0, disabled = 0;
    for (const std::string& h : gHooks) {
        destroyed += h.ends_with(".OnDestroy");
        disabled += h.ends_with(".OnDisable");
    }
    EXPECT_EQ(destroyed, 7);
    EXPECT_EQ(disabled, 7);
}

TEST_F(RecycledObjectTest, SwitchingATreeFromTheSwitchingOfAnotherReachesEveryChild) {
    GameObject* a = Tree("a", 3);
    GameObject* b = Tree("b", 3);
    a->GetComponent<EndsOthers>()->toggle = b;
    StepCoreFrame();
    gHooks.clear();
    a->SetActive(false);
    // b is switched off by the OnDisable of a's root, while a's own switch is still under way.
    EXPECT_FALSE(b->activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(a->transform()->GetChild(i)->gameObject()->activeInHierarchy()) << i;
        EXPECT_FALSE(b->transform()->GetChild(i)->gameObject()->activeInHierarchy()) << i;
    }
    // One OnDisable for each of the four objects in both trees; a repeated or skipped child would
    // change the total.
    EXPECT_EQ(gHooks.size(), 8u);
    gHooks.clear();
    // Cuts the link so that a no longer flips b when it is switched off. OnEnable doesn't follow
    // toggle, so both trees are switched on by hand.
    a->GetComponent<EndsOthers>()->toggle = nullptr;
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(gHooks.size(), 8u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b->transform()->GetChild(i)->gameObject()->activeInHierarchy()) << i;
}

class MakesInAwake : public Component {
public:
    static inline int made = 0;
    void Awake() override {
        ++made;
        // Only the first instance to wake makes the inner prefab. Were the second to do so too,
        // there would be eight Fresh components awake instead of four.
        if (made == 1) Instantiate(Resources::LoadPrefab("Inner"));
    }
};

TEST_F(RecycledObjectTest, APrefabMadeWhileAnotherWakesUpWakesToo) {
    // The counter is static and keeps its value between tests, so it must be zeroed for the made
    // == 1 branch to be taken.
    MakesInAwake::made = 0;
    Resources::RegisterPrefab("Inner", [] {
        GameObject* go = GameObject::Create("Inner");
        go->AddComponent<Fresh>();
        for (int i = 0; i < 3; ++i) {
            GameObject* c = GameObject::Create("InnerPart");
            c->transform()->SetParent(go->transform(), false);
            c->AddComponent<Fresh>();
        }
        return go;
    });
    Resources::RegisterPrefab("Outer", [] {
        GameObject* go = GameObject::Create("Outer");
        go->AddComponent<MakesInAwake>();
        GameObject* c = GameObject::Create("OuterPart");
        c->transform()->SetParent(go->transform(), false);
        c->AddComponent<MakesInAwake>();
        return go;
    });
    Instantiate(Resources::LoadPrefab("Outer"));
    // Both components of the outer prefab woke: the outer pass went on to OuterPart after the
    // inner one had run in the middle of it.
    EXPECT_EQ(MakesInAwake::made, 2);
    int awake = 0;
    // MakesInAwake writes nothing to gHooks, so these entries come from Fresh alone: one on Inner
    // and three on its parts.
    for (const std::string& h : gHooks) awake += h.starts_with("Awake");
    EXPECT_EQ(awake, 4) << "the inner prefab's four components woke";
}

}  // namespace
