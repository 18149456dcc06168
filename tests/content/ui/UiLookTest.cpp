// The house look as drawn: every button's label reads on its face (WCAG AA, 4.5:1, over the
// whole face a label can sit on), the coin is a round gold coin, and every icon the windows ask
// for has a drawing of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/ui/UiSprites.h"
#include "engine/core/Resources.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/layout/LayoutKit.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace loglark;

// Turns an sRGB channel between 0 and 1 into linear light, since the weighted sum of a luminance
// holds only for linear values. 0.5 takes the power branch: (0.555 / 1.055)^2.4 is about 0.21.
float Channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// Alpha plays no part, so the result describes a colour only where it is opaque.
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
// Lighter over darker, so the order of the arguments is irrelevant. White on black gives 1.05 /
// 0.05 = 21, the largest ratio for channels from 0 to 1, and the added 0.05 keeps the divisor off
// zero.
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class UiLookTest : public loglark_test::EngineTest {
protected:
    void TearDown() override {
        Resources::Clear();
        EngineTest::TearDown();
    }
    static Text* LabelOf(Button* button) {
        for (Text* t : button->gameObject()->GetComponentsInChildren<Text>()) return t;
        return nullptr;
    }
};

constexpr UiLook::ButtonColor kColors[] = {UiLook::ButtonColor::Green, UiLook::ButtonColor::Orange,
                                           UiLook::ButtonColor::Blue, UiLook::ButtonColor::Grey};

TEST_F(UiLookTest, EveryButtonsLabelReadsOnItsFace) {
    // Without the content's sprites, the plain colours that stand in for them.
    for (UiLook::ButtonColor c : kColors) {
        // Measured before Register is called, since afterwards the buttons wear sprites and one
        // flat colour no longer describes the face.
        Button* b = UiLook::MakeButton("B", nullptr, c, {300, 104}, {0, 0}, nullptr);
        const Color face = UiLook::ButtonImage(b)->color();
        EXPECT_GE(Contrast(LabelOf(b)->color(), face), 4.5f) << "stand-in colour " << static_cast<int>(c);
    }
    // With them: every pixel of the face between its lip and its shine, where labels and icons sit.
    loglark_content::UiSprites::Register();
    for (UiLook::ButtonColor c : kColors) {
        Button* b = UiLook::MakeButton("B", nullptr, c, {300, 104}, {0, 0}, nullptr);
        const Image* image = UiLook::ButtonImage(b);
        ASSERT_TRUE(image->sprite());
        const Texture& tex = *image->sprite()->texture;
        const Color label = LabelOf(b)->color();
        // Starts above 21, the highest contrast there is, so the first sample replaces it. With no
        // pixel sampled it would stay at 100 and pass, which the check on the sample count rules
        // out.
        float worst = 100.0f;
        int sampled = 0;
        for (int y = 20; y < 98; ++y)
            for (int x = 24; x < tex.width() - 24; ++x) {
                const Color p = tex.GetPixel(x, y);
                // A pixel that lets the background through has no colour of its own to measure.
                if (p.a < 0.99f) continue;
                worst = std::min(worst, Contrast(label, p));
                ++sampled;
            }
        // Spread over the 78 rows, this asks for more than 51 opaque pixels a row on average.
        EXPECT_GT(sampled, 4000) << static_cast<int>(c);
        EXPECT_GE(worst, 4.5f) << "button colour " << static_cast<int>(c);
    }
}

TEST_F(UiLookTest, TheCoinIsARoundGoldCoin) {
    const auto coin = loglark_content::UiSprites::Coin();
    const Texture& tex = *coin->texture;
    const float c = tex.width() * 0.5f;
    int inside = 0, insideOpaque = 0, outsideOpaque = 0;
    Color sum{0, 0, 0, 0};
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            const Color p = tex.GetPixel(x, y);
            // Distance from the centre to the middle of the pixel, hence the 0.5. Between 54 and
            // 64 lies the band of the edge, where any alpha is accepted.
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            if (r < 54.0f) {
                ++inside;
                insideOpaque += p.a > 0.99f;
            } else if (r > 64.0f) {
                outsideOpaque += p.a > 0.01f;
            }
            // Each opaque pixel adds 1 to alpha, so sum.a ends up as their count and dividing by
            // it gives the mean: reds of 0.8 and 1.0 make 1.8 / 2 = 0.9.
            if (p.a > 0.99f) sum = sum + Color{p.r, p.g, p.b, 1};
        }
    EXPECT_EQ(insideOpaque, inside) << "a solid disc";
    EXPECT_EQ(outsideOpaque, 0) << "nothing outside the rim";
    const Color mean{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1};
    // Gold: warm, bright and saturated.
    EXPECT_GT(mean.r, 0.85f);
    EXPECT_GT(mean.g, 0.55f);
    EXPECT_LT(mean.g, mean.r);
    // Relative to red: at a mean red of 0.9, blue must stay under 0.315.
    EXPECT_LT(mean.b, 0.35f * mean.r);
}

TEST_F(UiLookTest, EveryIconHasADrawingOfItsOwn) {
    using layout::Icon;
    loglark_content::UiSprites::Register();
    const Icon icons[] = {Icon::Pause, Icon::Podium,  Icon::Trophy, Icon::Figure, Icon::Lantern,
                          Icon::Menu,  Icon::Speaker, Icon::Note,   Icon::Stars,  Icon::Close,
                          Icon::Play,  Icon::Next,    Icon::Prev};
    std::set<const Sprite*> seen;
    for (Icon icon : icons) {
        SCOPED_TRACE(static_cast<int>(icon));
        RectTransform* rt = layout::MakeIcon(nullptr, icon, 64, UiLook::kTextLight);
        Transform* drawn = rt->Find("Drawn");
        ASSERT_TRUE(drawn) << "drawn with plain shapes: no sprite for it";
        const Image* image = drawn->GetComponent<Image>();
        ASSERT_TRUE(image && image->sprite());
        EXPECT_EQ(image->color(), UiLook::kTextLight) << "tinted as asked";
        EXPECT_TRUE(seen.insert(image->sprite().get()).second) << "shares its drawing with another icon";
        // Something of a shape: neither empty nor a filled square.
        const Texture& tex = *image->sprite()->texture;
        double cover = 0;
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) cover += tex.GetPixel(x, y).a;
        cover /= tex.width() * tex.height();
        EXPECT_GT(cover, 0.08);
        EXPECT_LT(cover, 0.7);
    }
}

// The two logos: the game's name holds on white clouds and on a night sky alike, because its
// letters wear a dark outline around a light face; the studio's is drawn, not left blank.
TEST_F(UiLookTest, TheLogosAreDrawnAndTheTitleReadsOnLightAndDark) {
    loglark_content::UiSprites::Register();
    for (const char* path : {"UI/TitleLogo", "UI/StudioLogo"}) {
        SCOPED_TRACE(path);
        const auto sprite = Resources::Load<Sprite>(path);
        ASSERT_TRUE(sprite && sprite->texture);
        const Texture& tex = *sprite->texture;
        EXPECT_GT(tex.width(), tex.height());
        EXPECT_EQ(tex.GetPixel(0, 0).a, 0.0f) << "a clear ground in the corners";
        double cover = 0;
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) cover += tex.GetPixel(x, y).a;
        cover /= tex.width() * tex.height();
        EXPECT_GT(cover, 0.12);
        EXPECT_LT(cover, 0.8);
    }
    // Along the title's middle row: opaque pixels both much darker than white and much lighter
    // than a night sky.
    const Texture& title = *Resources::Load<Sprite>("UI/TitleLogo")->texture;
    const Color white{1, 1, 1, 1}, night{0.07f, 0.09f, 0.2f, 1};
    float darkest = 1e9f, lightest = 1e9f;
    for (int x = 0; x < title.width(); ++x) {
        const Color p = title.GetPixel(x, title.height() / 2);
        if (p.a < 0.99f) continue;
        darkest = std::min(darkest, 1.0f / Contrast(p, white));
        lightest = std::min(lightest, 1.0f / Contrast(p, night));
    }
    EXPECT_LT(darkest, 1.0f / 7.0f) << "the outline against white clouds";
    EXPECT_LT(lightest, 1.0f / 7.0f) << "the face against a night sky";
}

}  // namespace
