/*
 * Checks rays, sphere overlaps and closest points against 3D boxes and spheres, by comparing the
 * results with distances worked out by hand. One fixture lays out a fixed row of colliders for
 * tests about choosing among hits: nearest first, triggers, layers, and disabled or destroyed
 * objects. The other starts with no colliders of its own, and its tests build turned, scaled and
 * parented shapes. Colliders are moved and changed between queries, so later expectations in a
 * test depend on the steps before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// An absolute tolerance in world units, used for distances, points and normals alike.
constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
    EXPECT_NEAR(a.z, b.z, kEps) << what;
}

BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1}, std::string tag = "Untagged") {
    auto* go = GameObject::Create(name);
    go->SetTag(std::move(tag));
    go->transform()->SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->SetSize(size);
    return b;
}

SphereCollider* Sphere(const std::string& name, Vector3 pos, float r, std::string tag = "Untagged") {
    auto* go = GameObject::Create(name);
    go->SetTag(std::move(tag));
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SphereCollider>();
    s->SetRadius(r);
    return s;
}

// A line of colliders along x: a coin at 3, a branch at 5, something behind at -3 and a
// box on the "Ignore Raycast" layer at 10.
class RaycastTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        branch = Box("branch", {5, 0, 0}, {1, 1, 1}, "Branch");
        coin = Sphere("coin", {3, 0, 0}, 0.5f, "Gold");
        // As a trigger, the coin can be left out by a query's last argument, which uncovers the
        // branch behind it.
        coin->SetIsTrigger(true);
        behind = Box("behind", {-3, 0, 0});
        ignored = Box("ignored", {10, 0, 0});
        // Layer 2 is the one the default raycast mask leaves out, so this box shows up only when a
        // test asks for all layers.
        ignored->gameObject()->SetLayer(2);
    }
    BoxCollider* branch = nullptr;
    SphereCollider* coin = nullptr;
    BoxCollider* behind = nullptr;
    BoxCollider* ignored = nullptr;
};

TEST_F(RaycastTest, NearestHitAmongSeveral) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit)) << "the direction need not be unit length";
    EXPECT_EQ(hit.collider, coin);
    EXPECT_TRUE(hit.CompareTag("Gold"));
    EXPECT_EQ(hit.gameObject(), coin->gameObject());
    // Distance is in world units, not multiples of the direction: the coin's near side is at 3 -
    // 0.5 = 2.5, although the direction has length 2.
    EXPECT_NEAR(hit.distance, 2.5f, kEps);
    ExpectNear(hit.point, {2.5f, 0, 0}, "point");
    ExpectNear(hit.normal, {-1, 0, 0}, "normal");

    // Triggers can be left out; then the branch is next.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::DefaultRaycastLayers, false));
    EXPECT_EQ(hit.collider, branch);
    EXPECT_NEAR(hit.distance, 4.5f, kEps);

    // Hits come back in order of distance. All layers bring in the box at 10, whose near face is
    // at 9.5; the box at -3 stays out because it is behind the origin.
    const auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, coin);
    EXPECT_EQ(all[1].collider, branch);
    EXPECT_EQ(all[2].collider, ignored);
    EXPECT_NEAR(all[2].distance, 9.5f, kEps);
}

TEST_F(RaycastTest, MissesBehindTheOriginBeyondTheDistanceAndOffTheLine) {
    struct Case {
        const char* name;
        Vector3 origin, dir;
        float maxDistance;
        Collider* expected;  // null: no hit
    };
    // The limits are inclusive: a ray of exactly 2.5 reaches the coin, and one running along the
    // branch's top at y 0.5 touches it. That grazing ray starts at x 4, past the coin's far side
    // at 3.5. The rays starting at 5 and 6 do pass through the box at 10, but the default mask
    // hides it. A collider that holds the origin is not reported.
    const Case cases[] = {
        {"short of the coin", {0, 0, 0}, {1, 0, 0}, 2.4f, nullptr},
        {"exactly reaching the coin", {0, 0, 0}, {1, 0, 0}, 2.5f, coin},
        {"from past the branch, looking on", {6, 0, 0}, {1, 0, 0}, 100.0f, nullptr},
        {"looking back finds what is behind", {0, 0, 0}, {-1, 0, 0}, 100.0f, behind},
        {"parallel above everything", {0, 0.6f, 0}, {1, 0, 0}, 100.0f, nullptr},
        {"grazing the top face of the branch", {4, 0.5f, 0}, {1, 0, 0}, 100.0f, branch},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100.0f, nullptr},
        {"negative distance", {0, 0, 0}, {1, 0, 0}, -1.0f, nullptr},
        {"from inside the coin: the coin is not hit, the branch is", {3, 0, 0}, {1, 0, 0}, 100.0f, branch},
        {"from inside the branch: nothing beyond on the default layers", {5, 0, 0}, {1, 0, 0}, 100.0f, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance);
        EXPECT_EQ(got, c.expected != nullptr) << c.name;
        // Both conditions are needed: after a mismatch the test carries on, and the hit record
        // means nothing without a hit.
        if (got && c.expected) {
            EXPECT_EQ(hit.collider, c.expected) << c.name;
        }
        // The overload without a hit record has to agree with the full one, misses included.
        EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.maxDistance), got) << c.name << " (no hit record)";
    }
}

TEST_F(RaycastTest, DisabledInactiveAndMaskedCollidersAreSkipped) {
    RaycastHit hit;
    // Disabling the component is enough to take the coin out, though its object stays active.
    coin->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, branch);

    branch->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit)) << "the default mask leaves out 'Ignore Raycast'";
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider, ignored);

    branch->gameObject()->SetActive(true);
    coin->SetEnabled(true);
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Trunk"));
    coin->gameObject()->SetLayer(LayerMask::NameToLayer("Trunk"));
    // The coin is still nearer at 2.5 but is now on layer 8, so a mask of the default layer alone
    // passes through it to the branch.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.collider, branch);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerMask::GetMask("Trunk")));
    EXPECT_EQ(hit.collider, coin);

    // A frame is stepped after Destroy before the query looks again. The pointer to the branch is
    // not used after that.
    Destroy(branch->gameObject());
    loglark_test::StepCoreFrame();
    hit = {};
    // Starting at 3.6 puts the coin behind the origin, so a branch still registered at 5 would be
    // the first hit. Clearing the record beforehand keeps an old result from passing for a new
    // one.
    ASSERT_TRUE(Physics::Raycast({3.6f, 0, 0}, {1, 0, 0}, hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider, ignored) << "a destroyed collider is gone from the queries";
}

TEST_F(RaycastTest, FollowsTheTransformAsItMoves) {
    RaycastHit hit;
    // Moving the transform is all that is done here, so the query has to use the current position.
    // The branch's near face is now at 2 - 0.5 = 1.5, in front of the coin at 2.5.
    branch->transform()->SetPosition({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, branch);
    EXPECT_NEAR(hit.distance, 1.5f, kEps);
    branch->SetCenter({0, 0, 1});  // now from z 0.5 to 1.5: off the ray
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, coin);
}

class ShapeTest : public loglark_test::EngineTest {};

TEST_F(ShapeTest, RotatedBoxIsAnOrientedBox) {
    BoxCollider* box = Box("turned", {5, 0, 0}, {2, 1, 2});
    box->transform()->SetEulerAngles({0, 30, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // The -x face leans by 30 degrees: it is 1 / cos 30 from the centre along the ray.
    const float cos30 = std::cos(30.0f * Mathf::Deg2Rad);
    // 1 / cos 30 is about 1.155, so the hit is at about 3.845.
    EXPECT_NEAR(hit.distance, 5.0f - 1.0f / cos30, kEps);
    ExpectNear(hit.normal, box->transform()->TransformDirection({-1, 0, 0}), "normal is the turned face's");
    // An unturned box of that size would reach only to 4 and would be hit at y 0.45; the turned
    // one pokes past its corner-free width.
    EXPECT_FALSE(Physics::Raycast({0, 0, 1.5f}, {1, 0, 0}, 100.0f)) << "outside the turned box";
    EXPECT_TRUE(Physics::Raycast({0, 0, 0.9f}, {1, 0, 0}, 100.0f));

    const Bounds b = box->bounds();
    // Each world extent adds up the shares of both turned half sizes: 1 x cos 30 + 1 x sin 30. The
    // height is untouched by a turn about y.
    EXPECT_NEAR(b.extents.x, cos30 + 0.5f, kEps) << "the world box holds the turned one";
    EXPECT_NEAR(b.extents.y, 0.5f, kEps);
}

TEST_F(ShapeTest, ScaleAndParentsCarryOver) {
    auto* parent = GameObject::Create("root");
    parent->transform()->SetLocalScale({2, 1, 1});
    BoxCollider* box = Box("child", {0, 0, 0});
    // With false the child keeps its local scale of 1 under the new parent, so the parent's x
    // scale of 2 doubles its width. Its near face is then at 5 - 1 = 4.
    box->transform()->SetParent(parent->transform(), false);
    box->transform()->SetLocalPosition({2.5f, 0, 0});  // world x 5 through the scaled parent
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, kEps) << "half of 1 x 2 is 1";

    SphereCollider* ball = Sphere("ball", {0, 10, 0}, 0.5f);
    // The largest scale, 3, makes the radius 1.5, so the ray going up meets the ball at 10 - 1.5 =
    // 8.5.
    ball->transform()->SetLocalScale({1, 3, 0.5f});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 8.5f, kEps) << "a sphere takes the largest scale";

    // Turning the parent turns the child with it: the box now sits on the z axis.
    parent->transform()->SetLocalScale({1, 1, 1});
    // A turn of -90 about y carries +x onto +z. With the scale back at 1, the child's local 2.5 is
    // its world distance too, and its near face is at 2.5 - 0.5 = 2.
    parent->transform()->SetEulerAngles({0, -90, 0});
    ExpectNear(box->transform()->position(), {0, 0, 2.5f}, "child position after the turn");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 2.0f, kEps);
}

TEST_F(ShapeTest, OverlapSphereAndClosestPoint) {
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->transform()->SetEulerAngles({0, 0, 45});
    SphereCollider* ball = Sphere("ball", {4, 0, 0}, 1.0f);
    // The turned box reaches sqrt(2) along x (unturned it would reach 1).
    auto found = Physics::OverlapSphere({2.0f, 0, 0}, 0.7f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], box);
    // From 2.2 to 3.8 along x: past the box's tip and into the ball.
    found = Physics::OverlapSphere({3.0f, 0, 0}, 0.8f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], ball);
    // The centre is about 1.70 from the origin along the turned face's normal. The face is at 1,
    // which leaves a gap of about 0.70, more than the radius of 0.3.
    EXPECT_TRUE(Physics::OverlapSphere({1.2f, 1.2f, 0}, 0.3f).empty()) << "inside the world box, outside the box";
    ExpectNear(ball->ClosestPoint({0, 0, 0}), {3, 0, 0}, "closest point of the ball");
    ExpectNear(box->ClosestPoint({0, 0.5f, 0}), {0, 0.5f, 0}, "a point inside is its own closest point");
}

}  // namespace
