#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EstimatedTextMeasurer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

class TextTest : public UiTest {
protected:
    // A text in a rect of the given size, its pivot in the middle (rect -w/2..w/2, -h/2..h/2).
    Text* MakeText(const std::string& s, int size, Vector2 rectSize = {1000, 1000}) {
        RectTransform* rt = MakeRect("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, rectSize);
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetText(s);
        return t;
    }
    std::vector<std::string> Lines(const Text* t) {
        std::vector<std::string> lines;
        for (const auto& span : t->layout().spans()) {
            if (span.line >= static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(span.line) + 1);
            lines[static_cast<std::size_t>(span.line)] += span.text;
        }
        return lines;
    }
};

struct WidthCase {
    const char* what;
    const char* text;
    float width;  // at size 20
};

TEST_F(TextTest, EstimatedWidthsByScript) {
    const WidthCase cases[] = {
        {"Latin letters", "Hello", 5 * 11.0f},
        {"digits and a blank", "1 2", 11 + 6 + 11},
        {"Hangul", "안녕", 40},
        {"CJK", "你好", 40},
        {"kana", "ゲーム", 60},
        {"Thai: marks above take no width", "ที่", 11},
        {"combining accent", "e\xCC\x81", 11},
        {"markup takes no room", "<b>ab</b>", 2 * 11 * 1.05f},
        {"widest of several lines", "ab\nabcd\na", 44},
        {"blanks at a line end hang", "ab   \nab", 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text* t = MakeText(c.text, 20);
        EXPECT_NEAR(t->preferredWidth(), c.width, 1e-3f);
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(TextTest, MixedSizesShareABaseline) {
    // The coin price of the collection screens.
    Text* t = MakeText("12<size=40>C</size>", 20);
    EXPECT_NEAR(t->preferredWidth(), 22 + 22, 1e-3f);
    // The tallest size decides the line: 0.9 of 40 above the baseline, 0.25 of 40 below.
    EXPECT_NEAR(t->preferredHeight(), 36 + 10, 1e-3f);
    const auto& spans = t->layout().spans();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "12");
    EXPECT_EQ(spans[1].text, "C");
    EXPECT_EQ(spans[0].baseline, spans[1].baseline);
    EXPECT_NEAR(spans[1].x, spans[0].x + 22, 1e-3f);
    EXPECT_EQ(spans[1].size, 40);
    // Each span's box is its own size's height around the shared baseline.
    EXPECT_NEAR(spans[0].box().height, 23, 1e-3f);
    EXPECT_NEAR(spans[1].box().height, 46, 1e-3f);
}

TEST_F(TextTest, WrapsAtBlanksAndCjkAndSplitsLongWords) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"words", "aaa bbb ccc", 60, {"aaa", "bbb", "ccc"}},
        {"two words fit", "aa bb ccc", 60, {"aa bb", "ccc"}},
        {"a word longer than the line", "abcdefghij", 50, {"abcd", "efgh", "ij"}},
        {"CJK without blanks", "你好世界", 50, {"你好", "世界"}},
        {"Thai marks stay with their letter", "ที่ที่ที่", 15, {"ที่", "ที่", "ที่"}},
        {"even in a line narrower than a letter", "ที่ที่", 5, {"ที่", "ที่"}},
        {"line feeds and an empty line", "a\n\nb", 500, {"a", "", "b"}},
        {"blanks after a break are dropped", "aaa     bbb", 40, {"aaa", "bbb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text* t = MakeText(c.text, 20, {c.width, 1000});
        EXPECT_EQ(t->layout().lineCount(), static_cast<int>(c.lines.size()));
        auto lines = Lines(t);
        lines.resize(c.lines.size());
        EXPECT_EQ(lines, c.lines);
        for (const auto& span : t->layout().spans()) EXPECT_LE(span.width, std::max(c.width, 11.0f) + 1e-3f);
        DestroyImmediate(t->gameObject());
    }
    // Without wrapping a long line stays one line.
    Text* t = MakeText("aaa bbb ccc", 20, {60, 1000});
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->layout().lineCount(), 1);
    // The preferred height wraps at the rect's width, the preferred width does not.
    t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    EXPECT_NEAR(t->preferredHeight(), 3 * 23, 1e-3f);
    EXPECT_NEAR(t->preferredWidth(), 33 + 6 + 33 + 6 + 33, 1e-3f);
}

// Every character ten units wide; lines 10 tall.
class FixedMeasurer final : public TextMeasurer {
public:
    float Advance(char32_t, int, FontStyle) const override { return 10; }
    float Ascent(int) const override { return 8; }
    float Descent(int) const override { return 2; }
};

TEST_F(TextTest, CjkLinesNeitherStartWithClosersNorEndWithOpeners) {
    // At 20 every CJK character is 20 wide, so a width of N * 20 holds N of them.
    struct Case {
        const char* what;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"small kana stays with the kana before it", "コインをゲット！", 100, {"コインを", "ゲット！"}},
        {"a full stop moves down with its character", "あいうえお。かき", 100, {"あいうえ", "お。かき"}},
        {"the prolonged sound mark too", "あいうえコーヒー", 100, {"あいうえ", "コーヒー"}},
        {"marks that end a sentence, two at once", "あいうえお！？", 100, {"あいうえ", "お！？"}},
        {"a Chinese comma", "你好世界，再见", 80, {"你好世", "界，再见"}},
        // "です" is one word to the dictionary: it goes down whole rather than leave "す" alone.
        {"a closing bracket", "あいう」です", 60, {"あ", "いう」", "です"}},
        {"an opening bracket goes down with what it opens", "あいう「え」", 80, {"あいう", "「え」"}},
        {"ASCII marks after CJK", "ありがとう!", 100, {"ありがと", "う!"}},
        {"iteration mark", "あいう人々", 80, {"あいう", "人々"}},
        {"a number keeps its unit", "まで4時間07分", 100, {"まで4時間", "07分"}},
        {"a line that fits is left alone", "ゲット！", 80, {"ゲット！"}},
        {"Thai: a split word keeps a leading vowel with its consonant", "กกกเก", 44, {"กกก", "เก"}},
        // One word to the dictionary ("paper"), too long for the line.
        {"Thai: and a following vowel", "กระดาษ", 44, {"กระ", "ดาษ"}},
        {"Latin words still break at blanks", "aaa bbb", 40, {"aaa", "bbb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Text* t = MakeText(c.text, 20, {c.width, 1000});
        EXPECT_EQ(Lines(t), c.lines);
        DestroyImmediate(t->gameObject());
    }
    // The classes themselves, for the characters a reader notices first.
    for (char32_t c :
         std::u32string(U"、。，．！？：；」』）】〉》ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝ・…!?)]"))
        EXPECT_TRUE(TextGenerator::IsNoLineStart(c)) << static_cast<std::uint32_t>(c);
    for (char32_t c : std::u32string(U"「『（【〈《“‘([")) {
        EXPECT_TRUE(TextGenerator::IsNoLineEnd(c)) << static_cast<std::uint32_t>(c);
        EXPECT_FALSE(TextGenerator::IsNoLineStart(c)) << static_cast<std::uint32_t>(c);
    }
    for (char32_t c : std::u32string(U"あかゲ人你안a1"))
        EXPECT_TRUE(!TextGenerator::IsNoLineStart(c) && !TextGenerator::IsNoLineEnd(c))
            << static_cast<std::uint32_t>(c);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatShowsEveryLine) {
    // Nine CJK characters in 100 x 50: at 20 they need two lines of five (46 tall) and fit.
    Text* t = MakeText("あいうえおかきくけ", 30, {100, 50});
    EXPECT_EQ(t->fittedFontSize(), 30) << "best fit is off by default";
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextSizes(10, 30);
    EXPECT_EQ(t->fittedFontSize(), 20);
    EXPECT_EQ(t->fontSize(), 30) << "the size set stays the ceiling";
    EXPECT_EQ(t->layout().visibleLineCount(), t->layout().lineCount());
    EXPECT_EQ(t->layout().spans().at(0).size, 20);
    EXPECT_NEAR(t->preferredHeight(), 46, 1e-3f);

    // The rect, the text and the measurer each fit it again at once.
    t->rectTransform()->SetSizeDelta({200, 50});
    EXPECT_EQ(t->fittedFontSize(), 22);  // all nine on one line 198 wide
    t->rectTransform()->SetSizeDelta({100, 50});
    t->SetText("あい");
    EXPECT_EQ(t->fittedFontSize(), 30);
    t->SetText("あいうえおかきくけ");
    FixedMeasurer fixed;  // 10 wide, 10 tall: nine in one line of 100
    TextMeasurer::SetCurrent(&fixed);
    EXPECT_EQ(t->fittedFontSize(), 30);
    EXPECT_EQ(t->layout().lineCount(), 1);
    TextMeasurer::SetCurrent(nullptr);
    EXPECT_EQ(t->fittedFontSize(), 20);

    // A word is not split to fit: it shrinks first. Without wrapping the width decides.
    t->SetText("abcdefghij");  // at 18: 99 wide; at 19 it would split in two lines that fit
    EXPECT_EQ(t->fittedFontSize(), 18);
    EXPECT_EQ(t->layout().lineCount(), 1);
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->fittedFontSize(), 18);
    // The floor holds when nothing fits.
    t->SetText(std::string(100, 'W'));
    EXPECT_EQ(t->fittedFontSize(), 10);
}

TEST_F(TextTest, AlignsToNineAnchors) {
    // "ab" at 20: 22 wide, one line 23 tall, baseline 18 below its top. Rect -100..100, -50..50.
    struct Case {
        TextAnchor anchor;
        float x, baseline;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 50 - 18},       {TextAnchor::UpperCenter, -11, 50 - 18},
        {TextAnchor::UpperRight, 78, 50 - 18},        {TextAnchor::MiddleLeft, -100, 11.5f - 18},
        {TextAnchor::MiddleCenter, -11, 11.5f - 18},  {TextAnchor::MiddleRight, 78, 11.5f - 18},
        {TextAnchor::LowerLeft, -100, -50 + 23 - 18}, {TextAnchor::LowerCenter, -11, -50 + 23 - 18},
        {TextAnchor::LowerRight, 78, -50 + 23 - 18},
    };
    Text* t = MakeText("ab", 20, {200, 100});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        t->SetAlignment(c.anchor);
        const auto& spans = t->layout().spans();
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_NEAR(spans[0].x, c.x, 1e-3f);
        EXPECT_NEAR(spans[0].baseline, c.baseline, 1e-3f);
    }
    // Line spacing spreads the lines; centring uses the spread height.
    t->SetText("ab\nab");
    t->SetLineSpacing(2);
    const auto& spans = t->layout().spans();
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].baseline - spans[1].baseline, 46, 1e-3f);
    EXPECT_NEAR(t->preferredHeight(), 46 + 23, 1e-3f);
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFitButNeverTheFirst) {
    Text* t = MakeText("one\ntwo\nthree", 20, {500, 50});
    EXPECT_EQ(t->layout().visibleLineCount(), 2);  // 46 of the 69 fit in 50
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"one", "two"}));
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->layout().visibleLineCount(), 3);

    t->SetVerticalOverflow(VerticalWrapMode::Truncate);
    RectTransform* rt = t->rectTransform();
    rt->SetSizeDelta({500, 5});
    EXPECT_EQ(t->layout().visibleLineCount(), 1);
    EXPECT_EQ(Lines(t), std::vector<std::string>{"one"});
}

TEST_F(TextTest, AnInstalledMeasurerTakesOverAndLayoutsFollow) {
    Text* t = MakeText("abc 你", 20);
    EXPECT_NEAR(t->preferredWidth(), 33 + 6 + 20, 1e-3f);
    FixedMeasurer fixed;
    TextMeasurer::SetCurrent(&fixed);
    EXPECT_NEAR(t->preferredWidth(), 50, 1e-3f);
    EXPECT_NEAR(t->preferredHeight(), 10, 1e-3f);
    EXPECT_NEAR(t->layout().spans().at(0).width, 50, 1e-3f);
    TextMeasurer::SetCurrent(nullptr);
    EXPECT_NEAR(t->preferredWidth(), 59, 1e-3f);
}

TEST_F(TextTest, DrawsRunsWithTheirColoursAndTheGroupsAlpha) {
    Canvas* canvas = MakeCanvas();
    auto* t = MakeAt<Text>("label", canvas, {100, 100, 200, 50});
    t->SetFontSize(20);
    t->SetText("x<color=#FF000080>y</color>\n<size=10>z</size>");
    t->SetColor({0, 0, 1, 0.5f});
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    UiSystem::Layout();
    const auto& items = canvas->drawList().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, UiDrawKind::Text);
    EXPECT_EQ(items[0].text, "x");
    EXPECT_EQ(items[0].color, Color(0, 0, 1, 0.25f));
    EXPECT_EQ(items[1].text, "y");
    // The tag's colour, its alpha times the text's and the group's.
    EXPECT_NEAR(items[1].color.r, 1, 1e-6f);
    EXPECT_NEAR(items[1].color.a, (128 / 255.0f) * 0.5f * 0.5f, 1e-6f);
    EXPECT_EQ(items[2].text, "z");
    EXPECT_EQ(items[2].fontSize, 10);
    // The first run's box, in screen pixels: from the rect's top-left, 23 tall, 11 wide.
    ExpectVec(items[0].corners[0], {100, 150 - 23, 0});
    ExpectVec(items[0].corners[2], {111, 150, 0});
    EXPECT_NEAR(items[0].ascent, 18, 1e-4f);
    EXPECT_NEAR(items[0].descent, 5, 1e-4f);

    // A fade of the text fades every part, the coloured one too.
    t->SetAlpha(0);
    UiSystem::Layout();
    EXPECT_TRUE(canvas->drawList().empty());
}

TEST(TextMeasurerTest, EstimateHandlesControlAndMalformedText) {
    EstimatedTextMeasurer m;
    EXPECT_EQ(m.Advance('\n', 10, FontStyle::Normal), 0.0f);
    EXPECT_EQ(m.Advance(0x200B, 10, FontStyle::Normal), 0.0f);  // zero-width space
    EXPECT_EQ(m.Advance(0xFFFD, 10, FontStyle::Normal), 5.5f);  // what bad bytes decode to
    EXPECT_EQ(m.LineHeight(20), 23.0f);
}

}  // namespace

namespace {

TEST_F(TextTest, LabelsOfAFitGroupShareTheSmallestFit) {
    // Two answers of a dialog: a short label and a long one in rects of the same size.
    auto group = std::make_shared<TextFitGroup>();
    Text* yes = MakeText("OK", 40, {200, 50});
    Text* no = MakeText("No thanks", 40, {200, 50});  // 4.7 x 40 = 188 wide: fits at 40
    Text* other = MakeText("Go", 40, {200, 50});
    for (Text* t : {yes, no, other}) {
        t->SetResizeTextForBestFit(true);
        t->SetResizeTextSizes(10, 40);
    }
    yes->SetFitGroup(group);
    no->SetFitGroup(group);
    EXPECT_EQ(yes->fittedFontSize(), 40);
    // A longer text shrinks its own fit, and with it its partner's, at once.
    no->SetText("No, thank you");  // 11 letters and 2 blanks: 6.65 x 30 = 199.5 wide
    EXPECT_EQ(no->ownFittedFontSize(), 30);
    EXPECT_EQ(no->fittedFontSize(), 30);
    EXPECT_EQ(yes->ownFittedFontSize(), 40);
    EXPECT_EQ(yes->fittedFontSize(), 30);
    EXPECT_EQ(yes->layout().spans().at(0).size, 30) << "the layout is drawn at the shared size";
    EXPECT_EQ(other->fittedFontSize(), 40) << "a label outside the group keeps its own";
    // A member that leaves, or goes, no longer holds the others down.
    no->SetFitGroup(nullptr);
    EXPECT_EQ(yes->fittedFontSize(), 40);
    no->SetFitGroup(group);
    EXPECT_EQ(yes->fittedFontSize(), 30);
    DestroyImmediate(no->gameObject());
    EXPECT_EQ(yes->fittedFontSize(), 40);
    // Without best fit a label keeps its set size even in a group.
    yes->SetResizeTextForBestFit(false);
    EXPECT_EQ(yes->fittedFontSize(), 40);
}

}  // namespace

namespace {

TEST_F(TextTest, AGlyphSpriteDrawsItsCharacterAsAPictureInTheLine) {
    // The reward box's amount: the coin sign "C" at size 117 after the number.
    Text* t = MakeText("1,500<size=117>C</size>", 100, {2000, 400});
    auto tex = std::make_shared<Texture>("coin", 64, 32);  // twice as wide as tall
    auto coin = Sprite::FromTexture(tex);
    const float letters = t->preferredWidth();
    t->SetGlyphSprite(U'C', coin);
    EXPECT_EQ(t->text(), "1,500<size=117>C</size>") << "the text itself is not touched";
    // 0.9 of 117 tall, twice that wide, and a gap of 0.06 of 117 on each side.
    const float picture = 117 * (0.9f * 2 + 0.12f);
    EXPECT_NEAR(t->preferredWidth(), 5 * 55 + picture, 1e-2f);
    EXPECT_NE(t->preferredWidth(), letters);

    UiDrawList list;
    t->PopulateDrawList(list, 1.0f);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, UiDrawKind::Text);
    EXPECT_EQ(list[0].text, "1,500");
    EXPECT_EQ(list[1].kind, UiDrawKind::Image);
    EXPECT_EQ(list[1].texture, tex.get());
    EXPECT_TRUE(list[1].text.empty());
    // The picture follows the digits, stands a little below their baseline, keeps its shape, and
    // keeps its own colours whatever the label's (only the alpha reaches it).
    const auto& spans = t->layout().spans();
    const float right = spans[0].x + spans[0].width;
    EXPECT_NEAR(list[1].corners[0].x, right + 117 * 0.06f, 1e-2f);
    EXPECT_NEAR(list[1].corners[0].y, spans[1].baseline - 11.7f, 1e-2f);
    EXPECT_NEAR(list[1].corners[2].x - list[1].corners[0].x, 2 * (list[1].corners[2].y - list[1].corners[0].y), 1e-2f);
    t->SetColor({0.2f, 0.2f, 0.3f, 0.5f});
    list.Clear();
    t->PopulateDrawList(list, 1.0f);
    EXPECT_EQ(list[1].color, (Color{1, 1, 1, 0.5f}));

    // Letters that are not pictured stay letters; taking the picture away brings the letter back.
    t->SetText("Coins: 3C");
    list.Clear();
    t->PopulateDrawList(list, 1.0f);
    int pictures = 0;
    for (const auto& item : list) pictures += item.kind == UiDrawKind::Image;
    EXPECT_EQ(pictures, 2) << "every C of a pictured label is the picture";
    t->SetGlyphSprite(U'C', nullptr);
    list.Clear();
    t->PopulateDrawList(list, 1.0f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "Coins: 3C");
}

}  // namespace
