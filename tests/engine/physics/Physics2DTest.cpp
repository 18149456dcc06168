/*
 * Checks which collider the 2D point and area queries return for shapes placed by hand, and how
 * layer names turn into mask bits. The queries filter by layer and test the true turned and scaled
 * outline rather than its world box; where point hits overlap, the lowest z comes first. Expected
 * values follow from the sizes and positions given, so moving one shape can shift several
 * expectations in the same test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Physics2DTest : public loglark_test::EngineTest {
protected:
    // The layer is set on the object, not the collider, and that is what the masks select. The z
    // of pos serves to rank overlapping hits, not to place the outline.
    static BoxCollider2D* Box(const std::string& name, Vector3 pos, Vector2 size, int layer) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
    static CircleCollider2D* Circle(const std::string& name, Vector3 pos, float r, int layer) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        return c;
    }
};

TEST_F(Physics2DTest, OverlapPointByLayerMask) {
    const int ui = LayerMask::NameToLayer("UI");
    BoxCollider2D* button = Box("button", {0, 0, 5}, {4, 2}, ui);    // x -2..2, y -1..1
    CircleCollider2D* ball = Circle("ball", {2.5f, 0, 9}, 1.0f, 0);  // x 1.5..3.5
    BoxCollider2D* panel = Box("panel", {0, 0, 1}, {10, 10}, ui);
    // At z 1 and 10 by 10 it would win every UI query in the table, so it stays off until the
    // table has run.
    panel->SetEnabled(false);

    struct Case {
        const char* name;
        Vector2 point;
        int mask;
        Collider2D* expected;
    };
    // At x = 1.8 the button (up to 2) and the ball (from 1.5) overlap, so the mask decides. The
    // point (3.4, 0.9) is 0.9 from the ball's centre on both axes, a distance of about 1.27
    // against a radius of 1.
    const Case cases[] = {
        {"UI only: the button", {1.8f, 0}, LayerMask::GetMask("UI"), button},
        {"Default only: the ball", {1.8f, 0}, LayerMask::GetMask("Default"), ball},
        {"both: the nearer to the camera (lower z)", {1.8f, 0}, LayerMask::GetMask("UI", "Default"), button},
        {"past the button, in the ball", {3.0f, 0}, Physics2D::AllLayers, ball},
        {"the button's corner counts", {2, 1}, Physics2D::AllLayers, button},
        {"just outside the button", {2.01f, 0}, LayerMask::GetMask("UI"), nullptr},
        {"inside the ball's square, outside the ball", {3.4f, 0.9f}, Physics2D::AllLayers, nullptr},
        {"empty mask", {1.8f, 0}, 0, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(Physics2D::OverlapPoint(c.point, c.mask), c.expected) << c.name;

    // Nearest first: z 5 before z 9; the disabled panel is left out.
    const auto all = Physics2D::OverlapPointAll({1.8f, 0}, Physics2D::AllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], button);
    EXPECT_EQ(all[1], ball);

    panel->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 4}, LayerMask::GetMask("UI")), panel);
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}, LayerMask::GetMask("UI")), panel) << "the panel is nearer now";
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({4, 4}, LayerMask::GetMask("UI")), nullptr);
    EXPECT_EQ(Physics2D::colliderCount(), 2);
}

TEST_F(Physics2DTest, TurnedAndScaledShapes) {
    // Turned by 45 degrees, the box holds the points with |dx| + |dy| up to about 1.414. So 0.9 +
    // 0.9 misses while 0.6 + 0.6 hits.
    BoxCollider2D* box = Box("diamond", {10, 0, 0}, {2, 2}, 0);
    box->transform()->SetEulerAngles({0, 0, 45});
    // The diamond reaches sqrt(2) from its centre along x, but not into the corner of its world box.
    EXPECT_EQ(Physics2D::OverlapPoint({11.4f, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.6f, 0.6f}), box);

    box->SetOffset({1, 0});  // the offset turns with the box: centre now at (10.71, 0.71)
    EXPECT_EQ(Physics2D::OverlapPoint({10.71f, 0.71f}), box);
    // Inside before the offset; the left tip has now moved to about 10.71 - 1.41 = 9.3.
    EXPECT_EQ(Physics2D::OverlapPoint({9.0f, 0}), nullptr);

    CircleCollider2D* ring = Circle("ring", {0, 10, 0}, 0.5f, 0);
    // 0.5 times 3 gives a radius of 1.5, so the top is at y = 11.5.
    ring->transform()->SetLocalScale({3, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 11.4f}), ring) << "the radius takes the larger of the x and y scales";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 11.6f}), nullptr);

    // A box scaled flat covers nothing.
    box->transform()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
}

TEST_F(Physics2DTest, OverlapArea) {
    BoxCollider2D* box = Box("box", {0, 0, 0}, {2, 2}, 0);
    box->transform()->SetEulerAngles({0, 0, 45});
    CircleCollider2D* ball = Circle("ball", {5, 0, 0}, 1.0f, 0);
    // A zero-sized area is a point test.
    EXPECT_EQ(Physics2D::OverlapArea({0.2f, 0.2f}, {0.2f, 0.2f}), box);
    // Within the diamond's world box, which reaches 1.41, but 1.2 + 1.2 is past its edge.
    EXPECT_EQ(Physics2D::OverlapArea({1.2f, 1.2f}, {1.2f, 1.2f}), nullptr);
    // Corners in any order; the rectangle reaches the diamond's tip.
    EXPECT_EQ(Physics2D::OverlapArea({2.0f, 0.5f}, {1.3f, -0.5f}), box);
    EXPECT_EQ(Physics2D::OverlapArea({1.0f, 1.0f}, {2.0f, 2.0f}), nullptr) << "the diamond's edge passes below";
    // The rectangle's nearest point to the ball's centre is (4.3, 0.5), about 0.86 away.
    EXPECT_EQ(Physics2D::OverlapArea({3.0f, 0.5f}, {4.3f, 3.0f}), ball);
    EXPECT_EQ(Physics2D::OverlapArea({3.0f, 0.5f}, {4.3f, 3.0f}, LayerMask::GetMask("UI")), nullptr);
    // Raising the lower edge to 0.85 puts the nearest point about 1.10 away, outside the radius of
    // 1.
    EXPECT_EQ(Physics2D::OverlapArea({4.1f, 0.85f}, {4.3f, 3.0f}), nullptr) << "near the ball's corner, not on it";
}

TEST_F(Physics2DTest, LayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("UI", "Water"), (1 << 5) | (1 << 4));

    ASSERT_TRUE(LayerMask::SetLayerName(31, "Top"));
    EXPECT_EQ(LayerMask::NameToLayer("Top"), 31);
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("Top")).Contains(31)) << "the sign bit works as a layer";
    // Bit 31 makes the mask negative as an int, and its neighbour must still read as clear.
    EXPECT_FALSE(LayerMask(LayerMask::GetMask("Top")).Contains(30));
    EXPECT_TRUE(LayerMask::SetLayerName(31, "Top2")) << "a game layer can be renamed";

    loglark_test::LogCapture log;
    // Refused in turn: a built-in layer, a number past 31, an empty name and a name already taken.
    EXPECT_FALSE(LayerMask::SetLayerName(5, "Menu"));
    EXPECT_TRUE(log.Contains("built in as 'UI'"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_FALSE(LayerMask::SetLayerName(9, ""));
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Water"));
    EXPECT_TRUE(log.Contains("already layer 4"));
    // The missing name is logged and adds no bit; the other name still counts.
    EXPECT_EQ(LayerMask::GetMask("UI", "Missing"), 1 << 5);
    EXPECT_TRUE(log.Contains("no layer is named 'Missing'"));
}

}  // namespace
