#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

class RectTransformTest : public UiTest {
protected:
    // A 400 x 300 parent whose pivot is its lower-left corner: its rect is 0..400, 0..300.
    RectTransform* Parent() { return MakeRect("parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}); }
};

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;              // local to the pivot
    Vector2 localPosition;  // in the parent's local space (its pivot at 0, 0)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndLocalPosition) {
    const LayoutCase cases[] = {
        {"centred, fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-50, -25, 100, 50},
         {200, 150}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, -20},
         {-50, -25, 100, 50},
         {210, 130}},
        {"lower-left corner, pivot lower-left", {0, 0}, {0, 0}, {0, 0}, {80, 40}, {5, 5}, {0, 0, 80, 40}, {5, 5}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {80, 40},
         {-10, -10},
         {-80, -40, 80, 40},
         {390, 290}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {200, 150}},
        {"stretched with a margin of 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {-190, -140, 380, 280},
         {200, 150}},
        {"stretched across the top, pivot top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 60},
         {0, 0},
         {-200, -60, 400, 60},
         {200, 300}},
        {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, -150, 200, 300}, {0, 150}},
    };
    RectTransform* parent = Parent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt =
            MakeRect("child", parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchoredPosition);
        ExpectRect(rt->rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        EXPECT_NEAR(rt->localPosition().x, c.localPosition.x, 1e-3f);
        EXPECT_NEAR(rt->localPosition().y, c.localPosition.y, 1e-3f);
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
        DestroyImmediate(rt->gameObject());
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentRectChanges) {
    RectTransform* parent = Parent();
    // A stretched panel with a 10 margin, and a button pinned to its top-right corner.
    RectTransform* panel = MakeRect("panel", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20});
    RectTransform* button = MakeRect("button", panel, {1, 1}, {1, 1}, {1, 1}, {50, 20}, {0, 0});
    ExpectVec(button->position(), {390, 290, 0});

    parent->SetSizeDelta({800, 600});
    ExpectRect(panel->rect(), -390, -290, 780, 580);
    ExpectVec(panel->localPosition(), {400, 300, 0});
    ExpectVec(button->position(), {790, 590, 0});
    EXPECT_EQ(button->anchoredPosition(), Vector2(0, 0));

    // A pivot change moves the parent's rect under its children: they keep their anchoring.
    parent->SetPivot({0.5f, 0.5f});
    ExpectVec(button->position(), {390, 290, 0});
}

TEST_F(RectTransformTest, OffsetsAndSizeHelpersKeepAnchors) {
    RectTransform* parent = Parent();
    RectTransform* rt = MakeRect("child", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->rect(), -180, -120, 360, 240);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    // The rect's corners in the parent: 10..370, 20..260.
    const auto c = rt->GetWorldCorners();
    ExpectVec(c[0], {10, 20, 0});
    ExpectVec(c[2], {370, 260, 0});

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));

    RectTransform* bar = MakeRect("bar", parent);
    bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 30);
    bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 400);
    const auto b = bar->GetWorldCorners();
    ExpectVec(b[0], {0, 265, 0});
    ExpectVec(b[2], {400, 295, 0});
}

TEST_F(RectTransformTest, WorldCornersFollowParentScaleAndRotation) {
    RectTransform* parent = Parent();
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerAngles({0, 0, 90});
    RectTransform* rt = MakeRect("child", parent, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {0, 0});
    const auto c = rt->GetWorldCorners();
    // A quarter turn about z takes +x to +y: the 10 x 20 rect, doubled, lies along +y and -x.
    ExpectVec(c[0], {0, 0, 0});
    ExpectVec(c[1], {-40, 0, 0});
    ExpectVec(c[2], {-40, 20, 0});
    ExpectVec(c[3], {0, 20, 0});
}

TEST_F(RectTransformTest, MovesThroughTransformAreReadBack) {
    RectTransform* parent = Parent();
    RectTransform* rt = MakeRect("child", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0});

    // A tween of the local position (as the move steps of the animations do).
    rt->SetLocalPosition({250, 100, -7});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(50, -50));
    EXPECT_EQ(rt->anchoredPosition3D(), Vector3(50, -50, -7));
    // The read-back value then follows the parent like any other.
    parent->SetSizeDelta({600, 300});
    ExpectVec(rt->localPosition(), {350, 100, -7});

    // Re-parenting keeping the world position: the anchored position is recomputed.
    RectTransform* other = MakeRect("other", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    other->SetLocalPosition({1000, 0, 0});
    const Vector3 world = rt->position();
    rt->SetParent(other, true);
    ExpectVec(rt->position(), world);
    const Vector2 a = rt->anchoredPosition();
    EXPECT_NEAR(a.x, 350 - 1000, 1e-3f);
    EXPECT_NEAR(a.y, 100, 1e-3f);

    // Re-parenting keeping the local values: the anchored position stays and the element
    // takes its place in the new parent.
    RectTransform* moved = MakeRect("moved", parent, {1, 1}, {1, 1}, {1, 1}, {10, 10}, {-5, -5});
    moved->SetParent(other, false);
    EXPECT_EQ(moved->anchoredPosition(), Vector2(-5, -5));
    ExpectVec(moved->position(), {1000 + 100 - 5, 100 - 5, 0});
}

TEST_F(RectTransformTest, ParentsThatAreNotUiCountAsAZeroRect) {
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->SetLocalPosition({3, 4, 0});
    RectTransform* rt = MakeRect("child", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 10}, {1, 2});
    rt->SetParent(plain->transform(), false);
    ExpectRect(rt->rect(), -5, -5, 10, 10);
    EXPECT_EQ(rt->parentRect(), Rect());
    ExpectVec(rt->position(), {4, 6, 0});
}

TEST_F(RectTransformTest, RaysMeetTheRectInItsOwnPlane) {
    RectTransform* rt = MakeRect("child", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50});
    rt->SetLocalPosition({200, 100, 30});
    Vector2 local;
    ASSERT_TRUE(rt->RayToLocalPoint({240, 110, -1000}, {0, 0, 1}, local));
    EXPECT_NEAR(local.x, 40, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    EXPECT_TRUE(rt->ContainsLocalPoint(local));
    EXPECT_FALSE(rt->ContainsLocalPoint({51, 0}));
    // Behind the ray's origin, or along the plane: no meeting.
    EXPECT_FALSE(rt->RayToLocalPoint({240, 110, 1000}, {0, 0, 1}, local));
    EXPECT_FALSE(rt->RayToLocalPoint({240, 110, -1000}, {1, 0, 0}, local));
}

}  // namespace
