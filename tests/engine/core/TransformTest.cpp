/*
 * Exercises the parent and child arithmetic of Transform: how local position, rotation and scale
 * combine into a world placement, and how that placement survives or changes when objects are
 * moved, turned or given another parent. The tests build small trees with GameObject::Create, set
 * values on one object and read the result back from another, so a stale cached placement shows up
 * as a wrong number. Expected vectors are worked out by hand and compared through ExpectNear; the
 * matrix test instead rebuilds its expectation from the local values and wants exact equality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis. The checks do not abort, so a wrong vector
// reports each axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public loglark_test::EngineTest {};

TEST_F(TransformTest, WorldPlacementComposesThroughParents) {
    auto* root = GameObject::Create("root")->transform();
    auto* arm = GameObject::Create("arm")->transform();
    arm->SetParent(root, false);
    root->SetLocalPosition({1, 0, 0});
    root->SetLocalRotation(Euler(0, 90, 0));
    root->SetLocalScale({2, 2, 2});
    arm->SetLocalPosition({0, 0, 1});
    // Forward one unit, scaled by 2, turned right: +2 in x from the root.
    ExpectNear(arm->position(), {3, 0, 0});
    ExpectNear(arm->forward(), Vec3::right);
    ExpectNear(arm->lossyScale(), {2, 2, 2});
    // Undoes the placement in reverse order: (3, 0, 0) less the root's position is (2, 0, 0),
    // turned back it is (0, 0, 2), and halved it is (0, 0, 1).
    ExpectNear(root->InverseTransformPoint(arm->position()), {0, 0, 1});

    // Moving the parent moves the child (the cached placement follows).
    root->SetLocalPosition({1, 5, 0});
    // The position was already read before the root moved, so a placement that was kept and not
    // refreshed would still say (3, 0, 0).
    ExpectNear(arm->position(), {3, 5, 0});
}

// The world matrix is the parent's times the local one, whichever of them changed last: the
// local matrix kept between parent moves must follow every change of the child's own values.
TEST_F(TransformTest, TheKeptLocalMatrixFollowsEveryLocalChange) {
    auto* root = GameObject::Create("root")->transform();
    auto* child = GameObject::Create("child")->transform();
    child->SetParent(root, false);
    child->SetLocalPosition({0, 1, 2});
    // Captures by reference, so each call reads the current local values and whichever parent root
    // points to by then. The product has to stay translation, rotation, scale in this order,
    // because the result is compared exactly.
    const auto expected = [&] {
        const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), child->localPosition()) *
                                glm::mat4_cast(child->localRotation()) *
                                glm::scale(Matrix4x4(1.0f), child->localScale());
        return root->localToWorldMatrix() * local;
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order on the same two objects and their effects add up. They mix
    // changes to the parent with changes to the child, so either side is at times the one that
    // changed last.
    const std::vector<Change> changes = {
        {"parent turned", [&] { root->SetLocalRotation(Euler(30, 0, 0)); }},
        {"child moved",
         [&] {
             child->SetLocalPosition({1, -2, 3});
         }},
        {"parent moved",
         [&] {
             root->SetLocalPosition({0, 4, 0});
         }},
        {"child turned", [&] { child->SetLocalRotation(Euler(0, 45, 10)); }},
        {"child scaled",
         [&] {
             child->SetLocalScale({2, 1, 0.5f});
         }},
        {"child placed in the world",
         [&] {
             child->SetPosition({5, 5, 5});
         }},
        {"child moved to another parent, staying put",
         [&] {
             auto* other = GameObject::Create("other")->transform();
             other->SetLocalPosition({-3, 0, 0});
             other->SetLocalRotation(Euler(0, 0, 90));
             child->SetParent(other, true);
             // From here on expected() must multiply by the new parent's matrix.
             root = other;
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)child->localToWorldMatrix();  // computed and kept before the change
        const Matrix4x4 before = child->localToWorldMatrix();
        c.apply();
        EXPECT_EQ(child->localToWorldMatrix(), expected());
        // The choice hangs on the words in the label, so rewording it changes which check runs.
        // Staying put recomputes the local values and allows rounding of 1e-4; the other changes
        // must alter the world matrix, which proves that the step had an effect.
        if (std::string(c.what).find("staying put") != std::string::npos) {
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) EXPECT_NEAR(child->localToWorldMatrix()[i][j], before[i][j], 1e-4f);
        } else {
            EXPECT_NE(child->localToWorldMatrix(), before);
        }
    }
}

TEST_F(TransformTest, SettingWorldValuesUnderARotatedParent) {
    auto* root = GameObject::Create("root")->transform();
    auto* child = GameObject::Create("child")->transform();
    child->SetParent(root, false);
    root->SetLocalRotation(Euler(90, 0, 0));
    child->SetPosition({0, 0, 5});
    ExpectNear(child->position(), {0, 0, 5});
    ExpectNear(child->localPosition(), {0, 5, 0});  // local up became world forward
    child->SetRotation(QuaternionIdentity());
    ExpectNear(child->eulerAngles(), {0, 0, 0});
    // No turn in the world needs the opposite of the parent's 90 degrees about x. That is -90,
    // which reads back as 270.
    ExpectNear(child->localEulerAngles(), {270, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    auto* parent = GameObject::Create("p")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    auto* a = GameObject::Create("a")->transform();
    a->SetPosition({1, 2, 3});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 2, 3});
    ExpectNear(a->eulerAngles(), {0, 0, 0});
    // The parent doubles sizes, so keeping a world scale of 1 means the local scale has to be
    // halved on attaching.
    ExpectNear(a->lossyScale(), {1, 1, 1});

    auto* b = GameObject::Create("b")->transform();
    b->SetLocalPosition({1, 0, 0});
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 0, 0});
    ExpectNear(b->position(), {10, 2, 0});  // local +x turned to +y and doubled

    // Detaching while keeping the placement must fold the old parent's position, turn and scale
    // back into the local values.
    a->SetParent(nullptr, true);
    ExpectNear(a->position(), {1, 2, 3});
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    b->SetParent(a);
    loglark_test::LogCapture log;
    // b already hangs under a, so this would close a loop. The call must leave a without a parent
    // and log the reason.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(TransformTest, SiblingOrderAndLookupByName) {
    auto* root = GameObject::Create("root")->transform();
    Transform* kids[3];
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        kids[i] = GameObject::Create(names[i])->transform();
        kids[i]->SetParent(root);
    }
    EXPECT_EQ(kids[2]->GetSiblingIndex(), 2);
    // The order goes from x, y, z to z, x, y, which puts x at index 1.
    kids[2]->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), kids[2]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
    // An index past the end is clamped to the last place, here 2.
    kids[2]->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2), kids[2]);
    auto* deep = GameObject::Create("deep")->transform();
    deep->SetParent(kids[1]);
    // A slash steps down one level, so the path goes through the child y to its own child. A
    // missing step gives null.
    EXPECT_EQ(root->Find("y/deep"), deep);
    EXPECT_EQ(root->Find("y/none"), nullptr);
    EXPECT_EQ(root->Find("z"), kids[2]);
    // Roots have an order too.
    EXPECT_EQ(World::roots().front(), root);
    root->SetAsLastSibling();
    EXPECT_EQ(World::roots().back(), root);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("go");
    go->transform()->SetParent(off->transform());
    // The object's own flag is untouched by the move; the state in the hierarchy also depends on
    // the parents, so it comes back once the object is detached.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(TransformTest, RotateAndTranslate) {
    auto* t = GameObject::Create("t")->transform();
    t->Rotate({0, 90, 0});
    // Without a space argument the step follows the object's own axes: after a quarter turn about
    // y its forward is world +x, giving (2, 0, 0). The later step in world space ignores the turn.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {2, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {2, 0, 1});
}

}  // namespace
