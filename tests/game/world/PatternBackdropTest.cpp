// The decorative window backdrop: pattern choice, tints and scrolling.

#include <set>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/world/UiPatternBackground.h"
#include "game/world/UiPatternMove.h"
#include "tests/game/world/WorldTestSupport.h"

namespace world_test {
namespace {

// Builds backdrop windows by hand and checks which pattern a showing leaves active and in which
// colour. MakeWindow fills the pattern list, the tints and the shop's choice; the tests then show
// a pattern through In_BringIn and a frame, or directly with ChangePattern, and read the outcome
// back with Active. Tinted and untinted patterns alternate, so the colour tells which rule was
// applied. The last test needs no window and scrolls a single image over steps of exact length.
class PatternBackdropTest : public WorldTest {
protected:
    UiPatternBackground* MakeWindow(int patterns) {
        BuildScope build;
        GameObject* go = GameObject::CreateWith<RectTransform>("UiPatternBackground");
        auto* window = go->AddComponent<UiPatternBackground>();
        window->useBackBlind = window->useBackKey = window->useSuperBlind = false;
        for (int i = 0; i < patterns; ++i) {
            GameObject* p = GameObject::CreateWith<RectTransform>("Pattern" + std::to_string(i));
            p->transform()->SetParent(go->transform());
            auto* image = p->AddComponent<RawImage>();
            image->SetColor(kOwn);
            window->items.push_back({image, i % 2 == 0});
        }
        window->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        // The shop's index is 1 when it can be, a pattern that does not ask for a tint; a lone
        // pattern leaves only index 0.
        window->shopPattern = patterns > 1 ? 1 : 0;
        window->shopColor = {0.9f, 0.8f, 0.1f, 1};
        return window;
    }

    // The index of the one pattern switched on; -1 when not exactly one is.
    static int Active(const UiPatternBackground* w) {
        int found = -1;
        for (int i = 0; i < static_cast<int>(w->items.size()); ++i) {
            if (!w->items[i].image->gameObject()->activeSelf()) continue;
            // A second active image gives -1 at once, so a pattern that was not switched off fails
            // the test instead of hiding behind the first index.
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    }

    static constexpr Color kOwn{0.5f, 0.5f, 0.5f, 1};
};

TEST_F(PatternBackdropTest, TheShopAlwaysGetsItsPatternAndTint) {
    UiPatternBackground* w = MakeWindow(4);
    Step(1.0 / 60.0);
    EXPECT_EQ(UiPatternBackground::ins.get(), w);
    w->In_BringIn(GameWord::Shop);
    Step(1.0 / 60.0);
    EXPECT_EQ(w->mNextBakcgroundFor, GameWord::Shop);
    EXPECT_TRUE(w->isBroughtIn());
    EXPECT_EQ(Active(w), 1);
    // Item 1 has changeBgColor false, so this holds only if the shop's tint ignores that flag.
    EXPECT_EQ(w->items[1].image->color(), w->shopColor);
    // Shown again for the shop: the same pattern, even right after itself.
    w->In_DissMiss();
    Run(0.5);
    // Switched off by hand, or the pattern left over from the first showing could satisfy the
    // check below without being chosen again.
    w->items[1].image->gameObject()->SetActive(false);
    w->In_BringIn(GameWord::Shop);
    Step(1.0 / 60.0);
    EXPECT_EQ(Active(w), 1);
}

TEST_F(PatternBackdropTest, OtherShowingsNeverRepeatThePatternBeforeAndTintOnlyThoseThatAsk) {
    UiPatternBackground* w = MakeWindow(4);
    Step(1.0 / 60.0);
    std::set<int> seen;
    // No index is -1, so the first showing passes the comparison whatever it picks.
    int last = -1;
    for (int i = 0; i < 200; ++i) {
        w->ChangePattern();
        const int now = Active(w);
        ASSERT_GE(now, 0);
        EXPECT_NE(now, last) << "showing " << i;
        EXPECT_EQ(w->mLastIndex, now);
        const Color c = w->items[now].image->color();
        if (w->items[now].changeBgColor)
            EXPECT_TRUE(c == w->colors[0] || c == w->colors[1] || c == w->colors[2]) << "showing " << i;
        else
            EXPECT_EQ(c, kOwn) << "showing " << i;
        seen.insert(now);
        last = now;
    }
    // Never repeating would also be met by swapping between two patterns; this demands that all
    // four turn up.
    EXPECT_EQ(seen.size(), 4u);
    // The shop's showing counts as the last one too.
    w->mNextBakcgroundFor = GameWord::Shop;
    w->ChangePattern();
    w->mNextBakcgroundFor = GameWord::Null;
    for (int i = 0; i < 20; ++i) {
        // Set back before each draw, so all twenty start from pattern 1 and a single lucky draw
        // cannot pass the test.
        w->mLastIndex = 1;
        w->ChangePattern();
        EXPECT_NE(Active(w), 1);
    }
}

TEST_F(PatternBackdropTest, ASinglePatternIsShownEveryTime) {
    UiPatternBackground* w = MakeWindow(1);
    Step(1.0 / 60.0);
    for (int i = 0; i < 3; ++i) {
        w->ChangePattern();
        EXPECT_EQ(Active(w), 0);
    }
    MakeWindow(0)->ChangePattern();  // nothing to show, nothing fails
}

TEST_F(PatternBackdropTest, APatternScrollsAtItsSpeedAndKeepsItsSize) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Pattern");
    auto* image = go->AddComponent<RawImage>();
    image->SetUvRect({0.0f, 0.0f, 2.0f, 3.0f});
    auto* move = go->AddComponent<UiPatternMove>();
    EXPECT_EQ(move->rawImage.get(), image);
    move->speedX = 0.5f;
    move->speedY = -0.25f;
    // x moves by 0.5 * 0.5 = 0.25 and y by -0.25 * 0.5 = -0.125, which wraps to 0.875.
    Steps(8, 1.0 / 16.0);  // half a second
    Rect r = image->uvRect();
    EXPECT_FLOAT_EQ(r.x, 0.25f);
    EXPECT_FLOAT_EQ(r.y, 1.0f - 0.125f) << "the same place of a repeating pattern as -0.125";
    EXPECT_EQ(r.width, 2.0f);
    EXPECT_EQ(r.height, 3.0f);
    // Game time: nothing moves while the game is paused.
    Time::SetTimeScale(0.0f);
    Steps(8, 1.0 / 16.0);
    EXPECT_EQ(image->uvRect(), r);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace world_test
