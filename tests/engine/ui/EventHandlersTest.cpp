// Every handler on the object pressed hears the press, however many it has, in component
// order, and one that ends another on the way does not call into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

// Ids in the order the clicks arrived, shared by all Clicked components. It is cleared before each
// test and each round, or earlier taps would spoil the next comparison.
std::vector<int> gHeard;

// Records its own id first, then destroys the handler in ends, if one is set, while the click is
// still being delivered.
class Clicked : public Component, public IPointerClickHandler {
public:
    int id = 0;
    Clicked* ends = nullptr;
    void OnPointerClick(const PointerEventData&) override {
        gHeard.push_back(id);
        if (ends) DestroyImmediate(ends);
    }
};

class EventHandlersTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        gHeard.clear();
    }
    // Press and release at one point, in one batch, make a click; its handlers have run when this
    // returns.
    static void Tap(Vector2 p) {
        EventSystem::current()->ProcessEvents({InputEvent::TouchDown(0, p), InputEvent::TouchUp(0, p)});
    }
};

TEST_F(EventHandlersTest, EveryHandlerOfThePressedObjectHearsItInOrder) {
    // 8 and 9 lie on either side of the step from eight handlers to more.
    for (const int count : {1, 8, 9, 20}) {
        SCOPED_TRACE(count);
        gHeard.clear();
        Canvas* canvas = MakeCanvas("c" + std::to_string(count));
        auto* image = MakeAt<Image>("button", canvas, {0, 0, 100, 100});
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            image->gameObject()->AddComponent<Clicked>()->id = i;
            expected.push_back(i);
        }
        Tap({50, 50});
        EXPECT_EQ(gHeard, expected);
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(EventHandlersTest, AHandlerEndedByAnEarlierOneIsNotCalled) {
    Canvas* canvas = MakeCanvas();
    auto* image = MakeAt<Image>("button", canvas, {0, 0, 100, 100});
    std::vector<Clicked*> handlers;
    for (int i = 0; i < 12; ++i) {
        handlers.push_back(image->gameObject()->AddComponent<Clicked>());
        handlers.back()->id = i;
    }
    handlers[2]->ends = handlers[3];   // among the first eight
    handlers[5]->ends = handlers[10];  // one of the rest
    Tap({50, 50});
    // All twelve ids except 3 and 10, which handlers 2 and 5 destroyed before their turn.
    EXPECT_EQ(gHeard, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 11}));
}

}  // namespace
