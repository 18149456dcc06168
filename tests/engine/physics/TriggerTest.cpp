/*
 * Drives whole frames by hand and compares the enter and exit calls of trigger contacts with a
 * text log. Tests place colliders, call Frame(), read gLog and clear it before the next step, so
 * the order of the lines is the order of the calls. A contact is heard on both sides when it
 * begins and when the two move apart, but ends silently when a collider is switched off or
 * destroyed. Later groups cover fast moves between two frames and how a collider finds the body it
 * belongs to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerExitHandler.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

// Writes "<own name> enter <other name>" (and exit) to the log.
class Recorder : public Component, public TriggerExitHandler {
public:
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        gLog.push_back(name() + " enter " + other.name());
        // Runs after the line is written: the hook may destroy other, and its name could then no
        // longer be read.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { gLog.push_back(name() + " exit " + other.name()); }
};

using Log = std::vector<std::string>;

class TriggerTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog.clear();
    }
    // The frame passes with trigger contacts where the frame loop puts them.
    static void Frame() {
        // Triggers run after updates and routines, so they see this frame's moves, and before late
        // updates. EndFrame comes last because objects passed to Destroy go there, after both
        // sides of their contacts have been called.
        Time::BeginFrame(1.0 / 60.0);
        World::RunStarts();
        World::RunUpdates();
        RoutineScheduler::Tick();
        Physics::ProcessTriggers();
        World::RunLateUpdates();
        World::EndFrame();
    }
    // A plain collider with a body, so it makes contacts with triggers only. The default box is
    // one unit wide, reaching 0.5 each way.
    static GameObject* Runner(Vector3 pos = {0, 0, 0}) {
        auto* go = GameObject::Create("runner");
        go->transform()->SetPosition(pos);
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>();
        go->AddComponent<Recorder>();
        return go;
    }
    // By default a trigger without a body, so two coins that touch make no contact. The default
    // sphere has a radius of 0.5.
    static GameObject* Coin(const std::string& name, Vector3 pos, bool trigger = true) {
        auto* go = GameObject::Create(name);
        go->SetTag("Gold");
        go->transform()->SetPosition(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetIsTrigger(trigger);
        go->AddComponent<Recorder>();
        return go;
    }
};

TEST_F(TriggerTest, EnterFiresOncePerContactAndAgainAfterLeaving) {
    GameObject* runner = Runner({-5, 0, 0});
    Coin("coin", {0, 0, 0});
    Frame();
    EXPECT_TRUE(gLog.empty());

    runner->transform()->SetPosition({-0.9f, 0, 0});  // box reaches -0.4, coin from -0.5
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin", "coin enter runner"}));
    EXPECT_EQ(Physics::contactCount(), 1);

    gLog.clear();
    runner->transform()->SetPosition({0, 0, 0});
    Frame();
    Frame();
    EXPECT_TRUE(gLog.empty()) << "a lasting contact does not fire again";

    runner->transform()->SetPosition({3, 0, 0});
    Frame();
    EXPECT_EQ(gLog, (Log{"runner exit coin", "coin exit runner"}));
    gLog.clear();
    runner->transform()->SetPosition({0.5f, 0, 0});
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin", "coin enter runner"})) << "re-entry fires again";
}

// The rule is at least one trigger and at least one body, on the same side or on different ones.
TEST_F(TriggerTest, WhichPairsTakePart) {
    struct Case {
        const char* name;
        bool aBody, aTrigger, bBody, bTrigger;
        bool fires;
    };
    const Case cases[] = {
        {"body against trigger", true, false, false, true, true},
        {"body's trigger against a plain collider", true, true, false, false, true},
        {"two bodies, one a trigger", true, false, true, true, true},
        {"no body: two static triggers", false, true, false, true, false},
        {"no trigger: two bodies", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not per case; without this the earlier a and b would stay and
        // fire in later cases.
        loglark_test::ResetEngine();
        gLog.clear();
        auto make = [](const char* n, bool body, bool trigger, float x) {
            auto* go = GameObject::Create(n);
            go->transform()->SetPosition({x, 0, 0});
            if (body) go->AddComponent<Rigidbody>();
            go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
            go->AddComponent<Recorder>();
        };
        // Unit boxes half a unit apart overlap, so only the flags decide the outcome.
        make("a", c.aBody, c.aTrigger, 0.0f);
        make("b", c.bBody, c.bTrigger, 0.5f);
        Frame();
        EXPECT_EQ(!gLog.empty(), c.fires) << c.name;
    }
}

// A call goes to the recorders on the collider's own object and to those on its body's object.
TEST_F(TriggerTest, ChildCollidersReportToTheirBodyAndSkipEachOther) {
    GameObject* runner = GameObject::Create("runner");
    runner->AddComponent<Rigidbody>();
    runner->AddComponent<Recorder>();
    auto* quiet = runner->AddComponent<Recorder>();
    quiet->SetEnabled(false);
    GameObject* feet = GameObject::Create("feet");
    feet->transform()->SetParent(runner->transform());
    feet->AddComponent<BoxCollider>();
    feet->AddComponent<Recorder>();
    GameObject* sensor = GameObject::Create("sensor");
    sensor->transform()->SetParent(runner->transform());
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);  // overlaps feet: same body, no contact
    Coin("coin", {0.5f, 0, 0});
    Frame();
    // The coin hears both the feet and the sensor; the body's object hears both through them.
    std::vector<std::string> sorted = gLog;
    // Two contacts give five calls: two on the coin, one on feet, two on runner. Sorting leaves
    // their order out of this test.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Log{"coin enter feet", "coin enter sensor", "feet enter coin", "runner enter coin",
                           "runner enter coin"}))
        << "the disabled recorder stays quiet";
    EXPECT_EQ(Physics::contactCount(), 2);
}

TEST_F(TriggerTest, DestroyedDuringContactIsDroppedWithoutACall) {
    GameObject* runner = Runner();
    Ref<GameObject> coin = Coin("coin", {0.5f, 0, 0});
    Ref<GameObject> gem = Coin("gem", {-0.5f, 0, 0});
    // The runner picks coins up the way the game does: destroy at the end of the frame.
    runner->GetComponent<Recorder>()->onEnter = [](Collider& other) { Destroy(other.gameObject()); };
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin", "coin enter runner", "runner enter gem", "gem enter runner"}));
    EXPECT_FALSE(coin) << "destroyed at the end of the frame";
    EXPECT_FALSE(gem);
    gLog.clear();
    Frame();
    EXPECT_TRUE(gLog.empty()) << "no exit for a destroyed coin";
    EXPECT_EQ(Physics::contactCount(), 0);

    // Destroyed at once inside the first side's hook: the other side hears nothing.
    Ref<GameObject> ruby = Coin("ruby", {0.2f, 0, 0});
    runner->GetComponent<Recorder>()->onEnter = [](Collider& other) { DestroyImmediate(other.gameObject()); };
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter ruby"}));
    EXPECT_FALSE(ruby);
}

TEST_F(TriggerTest, DisabledOrInactiveCollidersNeitherFireNorKeepContacts) {
    GameObject* runner = Runner();
    GameObject* coin = Coin("coin", {0.5f, 0, 0});
    auto* collider = coin->GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    Frame();
    EXPECT_TRUE(gLog.empty());

    collider->SetEnabled(true);
    Frame();
    EXPECT_EQ(gLog.size(), 2u);
    gLog.clear();

    // Switched off and on between two frames: the contact ended, so it begins again.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin", "coin enter runner"}));
    gLog.clear();

    // The contact is dropped without an exit, so switching back on counts as a new one.
    coin->SetActive(false);
    Frame();
    EXPECT_TRUE(gLog.empty()) << "no exit for a deactivated collider";
    coin->SetActive(true);
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin", "coin enter runner"}));
    gLog.clear();

    // A hook that switches the other side off stops the rest of that contact's calls.
    runner->GetComponent<Recorder>()->onEnter = [](Collider& other) { other.gameObject()->SetActive(false); };
    // Leaving first ends the standing contact, so the return gives a new enter for the hook to act
    // on; the exit lines are cleared away.
    runner->transform()->SetPosition({10, 0, 0});
    Frame();
    gLog.clear();
    runner->transform()->SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin"}));
}

TEST_F(TriggerTest, ContactsOfAFrameComeInCreationOrder) {
    // Made in one order, laid out in the other: the sweep must not decide the order.
    Coin("first", {0.4f, 0, 0});
    Coin("second", {0, 0, 0});
    Coin("third", {-0.4f, 0, 0});
    // Made last and kept away for the first frame, so that all three contacts begin together in
    // the second. Being newest, it is also second within each pair.
    GameObject* runner = Runner({10, 0, 0});
    Frame();
    runner->transform()->SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(gLog, (Log{"first enter runner", "runner enter first", "second enter runner", "runner enter second",
                         "third enter runner", "runner enter third"}));
}

TEST_F(TriggerTest, TurnedBoxesTouchOnlyWhereTheyReallyOverlap) {
    GameObject* runner = Runner();
    runner->transform()->SetEulerAngles({0, 0, 45});  // a diamond reaching 0.707 along x and y
    GameObject* block = GameObject::Create("block");
    block->AddComponent<BoxCollider>()->SetIsTrigger(true);
    block->AddComponent<Recorder>();
    // The block's near corner is (0.6, 0.6). Its 0.6 is below the 0.707 of the runner's world box,
    // but 0.6 + 0.6 is beyond the diamond's edge, where |x| + |y| = 0.707.
    block->transform()->SetPosition({1.1f, 1.1f, 0});  // world boxes overlap, the boxes do not
    Frame();
    EXPECT_TRUE(gLog.empty());
    // The corner is now (0.3, 0.3), and 0.3 + 0.3 is inside that edge.
    block->transform()->SetPosition({0.8f, 0.8f, 0});
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter block", "block enter runner"}));
}

// Many colliders and a body moving through them: the contacts found each frame are exactly
// the overlapping pairs that a check of every pair finds.
TEST_F(TriggerTest, SweepFindsExactlyThePairsThatOverlap) {
    Random::InitState(7);
    std::vector<Collider*> all;
    for (int i = 0; i < 150; ++i) {
        auto* go = GameObject::Create("c" + std::to_string(i));
        go->transform()->SetPosition(
            {Random::Range(-30.0f, 30.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)});
        Collider* c;
        // Odd numbers are turned boxes, even ones spheres. A turned box has world bounds larger
        // than itself, so bounds can overlap where the shapes do not.
        if (i % 2) {
            auto* b = go->AddComponent<BoxCollider>();
            b->SetSize({Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f), Random::Range(0.2f, 2.0f)});
            go->transform()->SetEulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0});
            c = b;
        } else {
            auto* s = go->AddComponent<SphereCollider>();
            s->SetRadius(Random::Range(0.1f, 1.0f));
            c = s;
        }
        // Every third is a trigger (50 of 150) and every 25th has a body (6), so the pairs include
        // kinds that must be ignored as well as kinds that count.
        c->SetIsTrigger(i % 3 == 0);
        if (i % 25 == 0) go->AddComponent<Rigidbody>();
        go->AddComponent<Recorder>();
        all.push_back(c);
    }
    GameObject* runner = Runner({-32, 0, 0});
    all.push_back(runner->GetComponent<BoxCollider>());

    std::set<std::pair<std::int64_t, std::int64_t>> expected;
    std::size_t entered = 0;
    for (int f = 0; f < 260; ++f) {
        // Steps of 0.25 take the runner from -32 to 32.75, right through the field from -30 to 30.
        runner->transform()->SetPosition({-32.0f + 0.25f * static_cast<float>(f), 0.3f, 0});
        Frame();
        std::set<std::pair<std::int64_t, std::int64_t>> now;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider* a = all[i];
                Collider* b = all[j];
                const bool bodyA = a->attachedRigidbody(), bodyB = b->attachedRigidbody();
                // The same rule as in WhichPairsTakePart. The same-body exception needs no check,
                // since each collider has an object of its own.
                if (!(a->isTrigger() || b->isTrigger()) || !(bodyA || bodyB)) continue;
                if (!a->worldShape().Overlaps(b->worldShape())) continue;
                // The smaller id goes first, so a pair has one key whichever side came first.
                now.insert(std::minmax(a->GetInstanceID(), b->GetInstanceID()));
            }
        // expected still holds the last frame's pairs here, so it may be replaced only after this
        // count. A pair that parts and meets again counts again.
        for (const auto& p : now)
            if (!expected.count(p)) ++entered;
        expected = std::move(now);
        ASSERT_EQ(Physics::contactCount(), static_cast<int>(expected.size())) << "frame " << f;
    }
    EXPECT_GT(entered, 10u) << "the runner met things on its way";
    std::size_t enterCalls = 0;
    for (const auto& line : gLog)
        if (line.find(" enter ") != std::string::npos) ++enterCalls;
    EXPECT_EQ(enterCalls, 2 * entered) << "each new contact heard once on each side";
}

}  // namespace

namespace {

// Takes over Frame, Runner and Coin for moves long enough to jump over a collider between two
// frames.
class SweepTest : public TriggerTest {};

TEST_F(SweepTest, ABodyCarriedPastACoinInOneStalledFrameStillPicksItUp) {
    GameObject* runner = Runner({-2, 0, 0});
    // Box and coin touch only while their centres are at most 0.5 + 0.2 = 0.7 apart along x. Both
    // -0.8 and 0.9 are outside that, so the enter has to come from the path between.
    Coin("coin", {0, 0, 0})->GetComponent<SphereCollider>()->SetRadius(0.2f);
    Frame();
    // One 0.1 s frame at dash speed: 1.5 units, from well before the coin to past it.
    runner->transform()->SetPosition({-0.8f, 0, 0});
    Frame();
    EXPECT_TRUE(gLog.empty());
    runner->transform()->SetPosition({0.9f, 0, 0});
    Frame();
    EXPECT_EQ(gLog, (Log{"runner enter coin", "coin enter runner"}));
    gLog.clear();
    Frame();
    EXPECT_EQ(gLog, (Log{"runner exit coin", "coin exit runner"})) << "apart at the end of the path: it ends";
    gLog.clear();
    Frame();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(SweepTest, ATeleportIsNotAPath) {
    GameObject* runner = Runner({-6, 0, 0});
    Coin("coin", {0, 0, 0});
    Frame();
    // 12 units in one frame, against the 1.7 that counted as a path in the test above; a move this
    // long is treated as a jump.
    runner->transform()->SetPosition({6, 0, 0});  // a restart on new trunks, not a run past the coin
    Frame();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(SweepTest, LeavingALastingContactOnTheWayEndsIt) {
    GameObject* runner = Runner({0, 0, 0});
    Coin("coin", {0, 0, 0});
    Frame();
    gLog.clear();
    // A sweep along this path would touch the coin at its start. That must not prolong a contact
    // that was already there, so the exit comes in this very frame.
    runner->transform()->SetPosition({3, 0, 0});  // the path starts inside the coin
    Frame();
    EXPECT_EQ(gLog, (Log{"runner exit coin", "coin exit runner"}));
}

TEST_F(SweepTest, AColliderSwitchedBackOnDoesNotSweepFromWhereItWas) {
    GameObject* runner = Runner({-2, 0, 0});
    Coin("coin", {0, 0, 0});
    Frame();
    runner->GetComponent<BoxCollider>()->SetEnabled(false);
    // A path from -2 to 2 would cross the coin, but the collider was off for it; once back on, it
    // starts from where it stands.
    runner->transform()->SetPosition({2, 0, 0});
    Frame();
    runner->GetComponent<BoxCollider>()->SetEnabled(true);
    Frame();
    EXPECT_TRUE(gLog.empty());
}

}  // namespace

namespace {

// The body a collider moves with is kept while only positions change; a new parent anywhere
// above, or a body switched on, off, added or removed, is seen at once.
class AttachedBodyTest : public loglark_test::EngineTest {};

// The answer is the nearest enabled body on the object or above it. The steps read it again and
// again, so that the following change meets an answer already kept and would show if it went
// stale.
TEST_F(AttachedBodyTest, TheBodyFollowsTheParentsNotTheMoves) {
    GameObject* carrierA = GameObject::Create("carrier A");
    auto* bodyA = carrierA->AddComponent<Rigidbody>();
    GameObject* carrierB = GameObject::Create("carrier B");
    auto* bodyB = carrierB->AddComponent<Rigidbody>();
    GameObject* holder = GameObject::Create("holder");
    GameObject* part = GameObject::Create("part");
    auto* box = part->AddComponent<BoxCollider>();
    part->transform()->SetParent(holder->transform(), false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    // part keeps its own parent; the change is further up, and the answer kept for the box must
    // still be dropped.
    holder->transform()->SetParent(carrierA->transform(), false);  // an ancestor gets a parent
    EXPECT_EQ(box->attachedRigidbody(), bodyA);
    carrierA->transform()->SetLocalPosition({3, 0, 0});
    holder->transform()->SetLocalRotation(Euler(90, 0, 0));
    EXPECT_EQ(box->attachedRigidbody(), bodyA);

    holder->transform()->SetParent(carrierB->transform(), true);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    bodyB->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    bodyB->SetEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    // holder is nearer to the box than carrierB, so its body wins until it is destroyed.
    auto* own = holder->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), own);
    DestroyImmediate(own);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    carrierB->SetActive(false);
    carrierB->SetActive(true);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    part->transform()->SetParent(nullptr, true);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
