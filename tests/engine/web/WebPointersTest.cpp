/*
 * Feeds pointer events to a WebPointers and checks the input events it writes through its last
 * argument. Each test builds its own translator, because it remembers between calls which fingers
 * are down and which number each one holds. A false return means the event gave the game nothing,
 * so the output is read only after a true one.
 */
#include <gtest/gtest.h>

#include "engine/backend/web/WebPointers.h"

using engine::InputEvent;
using engine::WebPointers;
using Phase = WebPointers::Phase;
using Kind = WebPointers::Kind;

namespace {
// A canvas of 640 x 360 CSS pixels drawn at twice that.
constexpr WebPointers::Canvas kCanvas{640, 360, 1280, 720};
}  // namespace

// CSS 100, 50 doubles to 200, 100 in drawing pixels, and the flip of y gives 720 - 100 = 620.
TEST(WebPointers, PositionsAreDrawingPixelsFromTheBottomLeft) {
    WebPointers p;
    InputEvent e;
    ASSERT_TRUE(p.Translate({Phase::Down, 1, Kind::Touch, 0, 100, 50}, kCanvas, e));
    EXPECT_EQ(e.type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(e.position.x, 200);
    EXPECT_FLOAT_EQ(e.position.y, 720 - 100);
    // A mouse may move without a Down before it, unlike a finger. The bottom right corner maps to
    // 1280, 0.
    ASSERT_TRUE(p.Translate({Phase::Move, 0, Kind::Mouse, 0, 640, 360}, kCanvas, e));
    EXPECT_EQ(e.type, InputEvent::Type::PointerMove);
    EXPECT_FLOAT_EQ(e.position.x, 1280);
    EXPECT_FLOAT_EQ(e.position.y, 0);
}

TEST(WebPointers, EachFingerKeepsTheLowestFreeNumberFromDownToUp) {
    WebPointers p;
    InputEvent e;
    ASSERT_TRUE(p.Translate({Phase::Down, 41, Kind::Touch, 0, 1, 1}, kCanvas, e));
    EXPECT_EQ(e.pointerId, 0);
    ASSERT_TRUE(p.Translate({Phase::Down, 42, Kind::Pen, 0, 1, 1}, kCanvas, e));
    EXPECT_EQ(e.pointerId, 1);
    ASSERT_TRUE(p.Translate({Phase::Up, 41, Kind::Touch, 0, 1, 1}, kCanvas, e));
    EXPECT_EQ(e.type, InputEvent::Type::PointerUp);
    EXPECT_EQ(e.pointerId, 0);
    // Its number is free again; the other finger keeps its own.
    ASSERT_TRUE(p.Translate({Phase::Down, 43, Kind::Touch, 0, 1, 1}, kCanvas, e));
    EXPECT_EQ(e.pointerId, 0);
    ASSERT_TRUE(p.Translate({Phase::Move, 42, Kind::Pen, 0, 2, 2}, kCanvas, e));
    EXPECT_EQ(e.pointerId, 1);
    ASSERT_TRUE(p.Translate({Phase::Cancel, 42, Kind::Pen, 0, 2, 2}, kCanvas, e));
    EXPECT_EQ(e.type, InputEvent::Type::PointerCancel);
    // A finger never seen going down, or gone already, means nothing.
    EXPECT_FALSE(p.Translate({Phase::Move, 42, Kind::Pen, 0, 2, 2}, kCanvas, e));
    EXPECT_FALSE(p.Translate({Phase::Up, 99, Kind::Touch, 0, 2, 2}, kCanvas, e));
    // Finger 43 is still down here, so only the Clear can make its Up count for nothing.
    p.Clear();
    EXPECT_FALSE(p.Translate({Phase::Up, 43, Kind::Touch, 0, 2, 2}, kCanvas, e));
}

TEST(WebPointers, TheMouseIsTheMouseWithItsButtons) {
    WebPointers p;
    InputEvent down, up;
    ASSERT_TRUE(p.Translate({Phase::Down, 1, Kind::Mouse, 0, 10, 10}, kCanvas, down));
    ASSERT_TRUE(p.Translate({Phase::Up, 1, Kind::Mouse, 0, 10, 10}, kCanvas, up));
    EXPECT_EQ(down.pointerId, InputEvent::kMouseLeft);
    EXPECT_EQ(up.type, InputEvent::Type::PointerUp);
    // The reported number comes from the button, not from the browser's pointer id, which is 1
    // throughout this test.
    ASSERT_TRUE(p.Translate({Phase::Down, 1, Kind::Mouse, 2, 10, 10}, kCanvas, down));
    EXPECT_EQ(down.pointerId, InputEvent::kMouseRight);                                  // the secondary button
    EXPECT_FALSE(p.Translate({Phase::Down, 1, Kind::Mouse, 3, 10, 10}, kCanvas, down));  // "back": not the game's
}
