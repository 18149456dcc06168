/*
 * Checks how marked-up text becomes runs of one look, each with its text, size, style and optional
 * colour. A table pairs input strings with the runs expected from them, and one loop parses each
 * string and compares run by run. The other tests take the colour parser, the tag stripper and the
 * path that leaves markup alone by themselves. A malformed or unknown tag is expected to stay in
 * the output as ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// A run as the tests write it: text, size, colour as 0xRRGGBBAA (0: none), style.
struct R {
    std::string text;
    int size;
    // Zero doubles as "no colour", so a row cannot expect a fully transparent black from a tag.
    std::uint32_t color = 0;
    FontStyle style = FontStyle::Normal;
};

// Unpacks red from the top byte down to alpha in the lowest: 0x00ff0080 gives 0, 1, 0 and 128/255.
Color Rgba(std::uint32_t v) {
    return {float((v >> 24) & 255) / 255, float((v >> 16) & 255) / 255, float((v >> 8) & 255) / 255,
            float(v & 255) / 255};
}

struct ParseCase {
    const char* what;
    const char* input;
    std::vector<R> runs;
};

TEST(RichTextTest, ParsesTagsIntoRuns) {
    using F = FontStyle;
    // Untagged text expects 20 because the loop passes that as the base size. Closing a tag brings
    // back the enclosing value: after size 10 closes inside size 30, "w" is 30 again and keeps its
    // colour.
    const ParseCase cases[] = {
        {"plain text", "Hello", {{"Hello", 20}}},
        {"empty", "", {}},
        {"coin price", "1,200<size=40>C</size>", {{"1,200", 20}, {"C", 40}}},
        {"colour with alpha", "a<color=#FBF446ff>Bonus</color>b", {{"a", 20}, {"Bonus", 20, 0xFBF446ff}, {"b", 20}}},
        {"colour without alpha", "<color=#FF0000>red</color>", {{"red", 20, 0xFF0000ff}}},
        {"nested size and colour",
         "<size=30>x<color=#00ff0080>y<size=10>z</size>w</color></size>v",
         {{"x", 30}, {"y", 30, 0x00ff0080}, {"z", 10, 0x00ff0080}, {"w", 30, 0x00ff0080}, {"v", 20}}},
        {"nested sizes close innermost first",
         "<size=30>a<size=40>b</size>c</size>d",
         {{"a", 30}, {"b", 40}, {"c", 30}, {"d", 20}}},
        {"unclosed tag lasts to the end", "a<size=40>b\nc", {{"a", 20}, {"b\nc", 40}}},
        {"bad colour digits shown as text", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", 20}}},
        {"short colour shown as text", "<color=#F00>x", {{"<color=#F00>x", 20}}},
        {"unknown tag shown as text", "<quad=1>x<u>y</u>", {{"<quad=1>x<u>y</u>", 20}}},
        {"closing tag with nothing open", "a</size>b", {{"a</size>b", 20}}},
        {"size zero and too big shown as text", "<size=0>a<size=5000>b", {{"<size=0>a<size=5000>b", 20}}},
        {"size not a number", "<size=big>a", {{"<size=big>a", 20}}},
        {"lone angle brackets", "1 < 2 > 0 <", {{"1 < 2 > 0 <", 20}}},
        {"bold and italic",
         "<b>B<i>BI</i></b><i>I</i>",
         {{"B", 20, 0, F::Bold}, {"BI", 20, 0, F::BoldAndItalic}, {"I", 20, 0, F::Italic}}},
        {"named colour, any case, quoted", "<COLOR=\"red\">r</Color>", {{"r", 20, 0xFF0000ff}}},
        {"neighbouring runs of one look merge", "a<size=20>b</size>c", {{"abc", 20}}},
        {"line feeds stay in their run", "one\ntwo<size=30>\nthree</size>", {{"one\ntwo", 20}, {"\nthree", 30}}},
        {"tag split by a line feed is text", "<size=\n30>a", {{"<size=\n30>a", 20}}},
        {"multi-byte text around tags", "가<size=40>나</size>ไทย", {{"가", 20}, {"나", 40}, {"ไทย", 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto runs = RichText::Parse(c.input, 20);
        // Stops the test on a count mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].size, c.runs[i].size);
            EXPECT_EQ(runs[i].style, c.runs[i].style);
            EXPECT_EQ(runs[i].hasColor, c.runs[i].color != 0);
            // Without a colour only the flag is compared; the run's colour value is left
            // unchecked.
            if (c.runs[i].color != 0) {
                const Color want = Rgba(c.runs[i].color);
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], want[k], 1e-6f);
            }
        }
    }
}

TEST(RichTextTest, ColoursAndStripping) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#FBF446ff", c));
    EXPECT_NEAR(c.r, 0xFB / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 1.0f, 1e-6f);
    EXPECT_TRUE(RichText::ParseColor("#00000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    // Seven digits, a missing # and a word that merely begins with a colour name are all refused.
    for (const char* bad : {"", "#", "FF0000", "#FF00001", "#FF00ZZ", "reddish"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RichText::ParseColor(bad, c));
    }
    // Only known tags go; the {0} placeholder and the unknown <x> stay.
    EXPECT_EQ(RichText::StripTags("Take <color=#FBF446ff>Lark</color> for {0}<size=40>C</size> <x>"),
              "Take Lark for {0}C <x>");
}

TEST(RichTextTest, PlainKeepsMarkup) {
    std::vector<TextRun> runs;
    RichText::Plain("<b>x</b>", 12, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    EXPECT_EQ(runs[0].size, 12);
}

}  // namespace
