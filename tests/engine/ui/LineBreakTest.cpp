// Where lines break in the game's own sentences: Thai between its words (which only a dictionary
// knows, as Thai writes no blanks between them), never inside one; and in every language a
// number stays on the line of the unit after it. Each sentence is laid out at every width from
// its longest word up, so that every break the layout can make is looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/WordBreaks.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/SourceTree.h"

using namespace engine;
using namespace ui_test;

namespace {

// The texts of a language table by id, with "\n" read as a line feed.
std::map<int, std::string> ReadLanguage(const std::string& code) {
    std::ifstream in(loglark_test::SourceDataDir() + "/Chart/lng_" + code + ".txt");
    std::map<int, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string text = line.substr(tab + 1);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
            text.replace(at, 2, "\n");
        texts[std::stoi(line.substr(0, tab))] = text;
    }
    return texts;
}

// Fills "{0}", "{1:00}"... with the given values, in order.
std::string Fill(std::string pattern, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string head = "{" + std::to_string(i);
        const auto at = pattern.find(head);
        if (at == std::string::npos) continue;
        pattern.replace(at, pattern.find('}', at) - at + 1, values[i]);
    }
    return pattern;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
    return parts;
}

class LineBreakTest : public UiTest {
public:
    Text* MakeText(const std::string& s, float width) {
        RectTransform* rt = MakeRect("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {width, 2000});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
    // Byte offsets in `s` where the lines after the first begin.
    static std::vector<std::size_t> BreakOffsets(const std::string& s, const Text* t) {
        std::vector<std::string> lines;
        for (const auto& span : t->layout().spans()) {
            if (span.line >= static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(span.line) + 1);
            lines[static_cast<std::size_t>(span.line)] += span.text;
        }
        std::vector<std::size_t> breaks;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t at = s.find(lines[i], pos);
            EXPECT_NE(at, std::string::npos) << "line " << i << " \"" << lines[i] << "\" is not in the text in order";
            if (at == std::string::npos) break;
            if (i > 0 && s[at - 1] != '\n') breaks.push_back(at);
            pos = at + lines[i].size();
        }
        return breaks;
    }
    static float WidthOf(const std::string& s) {
        float w = 0;
        for (std::size_t i = 0; i < s.size();)
            w += TextMeasurer::current().Advance(Utf8::Next(s, i), 20, FontStyle::Normal);
        return w;
    }
};

struct WordsCase {
    int id;
    std::vector<std::string> values;  // for the placeholders
    // The sentence as its words, "|" between them: a line may begin only where a word does.
    const char* words;
    // Pieces that stay on one line whatever the width: words of several syllables, a number
    // and its unit, a word and the mark that repeats it, a word and its punctuation.
    std::vector<std::string> together;
};

// Each sentence of `lang` laid out at every width from its longest word up: no word split, and
// every line begins where a word does.
void ExpectLinesBetweenWords(LineBreakTest& test, const std::string& lang, const std::vector<WordsCase>& cases) {
    const auto texts = ReadLanguage(lang);
    int breaksSeen = 0;
    for (const WordsCase& c : cases) {
        SCOPED_TRACE("lng_" + lang + " " + std::to_string(c.id));
        ASSERT_TRUE(texts.count(c.id));
        const std::string sentence = Fill(texts.at(c.id), c.values);
        const auto words = Split(c.words, '|');
        std::string joined;
        std::vector<std::size_t> starts;
        float widest = 0;
        for (const auto& w : words) {
            starts.push_back(joined.size());
            joined += w;
            widest = std::max(widest, test.WidthOf(w));
        }
        ASSERT_EQ(joined, sentence) << "the words are not the sentence of the table";

        for (float width = widest + 1; width <= test.WidthOf(sentence) + 1; width += 5) {
            SCOPED_TRACE("width " + std::to_string(width));
            Text* t = test.MakeText(sentence, width);
            EXPECT_EQ(t->layout().splitWords(), 0) << "a word was split although every word fits";
            for (std::size_t at : test.BreakOffsets(sentence, t)) {
                ++breaksSeen;
                EXPECT_TRUE(std::find(starts.begin(), starts.end(), at) != starts.end())
                    << "a line begins inside a word: \"" << sentence.substr(at) << "\"";
                for (const auto& piece : c.together) {
                    const auto p = sentence.find(piece);
                    ASSERT_NE(p, std::string::npos) << piece;
                    EXPECT_FALSE(at > p && at < p + piece.size()) << "\"" << piece << "\" was broken";
                }
            }
            DestroyImmediate(t->gameObject());
        }
    }
    EXPECT_GT(breaksSeen, 50) << "the widths should have made many lines";
}

TEST_F(LineBreakTest, ThaiLinesBreakBetweenWordsOnly) {
    ASSERT_TRUE(WordBreaks::Available()) << "ICU's break iterator or its data is missing";
    ExpectLinesBetweenWords(
        *this, "th",
        {
            {8, {}, "ตอน|นี้|ยัง|ไม่มี|วิดีโอ|พร้อม|เล่น |โปรด|ลอง|ใหม่|อีก|ครั้ง|ใน|อีก|สัก|ครู่", {"วิดีโอ", "พร้อม", "ครั้ง"}},
            {16, {"1,250"}, "ใช้ |1,250 เหรียญ|เพื่อ|วิ่ง|ต่อ|ไหม?", {"1,250 เหรียญ", "ไหม?", "เหรียญ"}},
            {18, {}, "ดู|วิดีโอ|สั้น ๆ |เพื่อ|วิ่ง|ต่อ|ไหม?", {"สั้น ๆ", "วิดีโอ"}},
            {31, {}, "ของ|ขวัญ|ฟรี|พร้อม|แล้ว! |เปิด|เลย|ตอน|นี้", {"แล้ว!", "พร้อม"}},
            {32,
             {"3", "05", "10"},
             "ของ|ขวัญ|ฟรี|ชิ้น|ถัด|ไป|ใน|อีก |3 ชม. |05 นาที |10 วินาที",
             {"3 ชม.", "05 นาที", "10 วินาที"}},
            {38, {}, "เปิด|เสียง|กัน|เถอะ! |แต่ละ|แผนที่|มี|เพลง|เป็น|ของ|ตัว|เอง", {"แผนที่", "เสียง", "เถอะ!"}},
            {11, {"3"}, "ยัง|มี|รางวัล|รอ|ให้|เปิด|อีก |3 ชิ้น", {"รางวัล", "3 ชิ้น"}},
        });
}

// Japanese may break between any two characters, but a line that begins inside a word ("ト！"
// after "ゲッ", "す！" after "いま") reads badly: it breaks between the dictionary's words (a
// stop or a mark that ends a sentence staying with the word before it).
TEST_F(LineBreakTest, JapaneseLinesBreakBetweenWordsOnly) {
    ASSERT_TRUE(WordBreaks::Available()) << "ICU's break iterator or its data is missing";
    ExpectLinesBetweenWords(*this, "jp",
                            {
                                {30, {}, "動画|を|見|て|無料|コイン|を|ゲット！", {"ゲット！", "コイン", "動画"}},
                                {31,
                                 {},
                                 "無料|プレゼント|が|届|い|てい|ます！|さっそく|開|け|て|み|よう。",
                                 {"プレゼント", "ます！", "さっそく", "よう。"}},
                                {18, {}, "短い|動画|を|見|て|走り|続|け|ます|か？", {"ます", "か？", "走り", "短い"}},
                                {16, {"8"}, "8コイン|を|使|って|走り|続|け|ます|か？", {"8コイン", "ます", "か？"}},
                                {38,
                                 {},
                                 "サウンド|を|オン|に|しよう！|マップ|ごと|に|音楽|が|変わる|よ。",
                                 {"サウンド", "しよう！", "マップ", "変わる"}},
                            });
}

TEST_F(LineBreakTest, AThaiWordTooLongForTheLineShrinksInABestFitRatherThanSplit) {
    // "กระดาษ" (paper) is one word: six letters of 11 at size 20, 66 wide.
    Text* t = MakeText("กระดาษ", 44);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextSizes(10, 20);
    EXPECT_EQ(t->fittedFontSize(), 13);  // 6 x 0.55 x 13 = 42.9
    EXPECT_EQ(t->layout().lineCount(), 1);
    // Two words of the same letters' worth break between them at the full size instead.
    t->SetText("ดูวิดีโอ");  // ดู | วิดีโอ: 22 and 33 wide, marks taking none
    EXPECT_EQ(t->fittedFontSize(), 20);
    EXPECT_EQ(t->layout().lineCount(), 2);
    EXPECT_EQ(t->layout().splitWords(), 0);
}

TEST_F(LineBreakTest, ANumberStaysWithItsUnitInEveryLanguage) {
    struct Case {
        const char* lang;
        int id;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"en", 16, {"1,250"}},
        {"en", 11, {"3"}},
        {"en", 10, {"15"}},
        {"ko", 16, {"1,250"}},
        {"ko", 10, {"15"}},
        {"cn", 10, {"15"}},
        {"cn", 32, {"3", "05", "10"}},
        {"jp", 32, {"3", "05", "10"}},
        {"vi", 32, {"3", "05", "10"}},
        {"vi", 16, {"1,250"}},
        {"id", 32, {"3", "05", "10"}},
        {"id", 11, {"3"}},
        {"th", 32, {"3", "05", "10"}},
        {"th", 10, {"15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.id));
        const auto texts = ReadLanguage(c.lang);
        ASSERT_TRUE(texts.count(c.id));
        const std::string sentence = Fill(texts.at(c.id), c.values);
        int wrapped = 0;
        for (float width = 60; width <= WidthOf(sentence) + 1; width += 4) {
            Text* t = MakeText(sentence, width);
            // Lines too narrow for a word and its number must split something; not those.
            if (t->layout().splitWords() > 0) {
                DestroyImmediate(t->gameObject());
                continue;
            }
            wrapped += t->layout().lineCount() > 1;
            for (std::size_t at : BreakOffsets(sentence, t)) {
                // The line before ends at the last non-blank before `at`.
                std::size_t end = at;
                while (end > 0 && sentence[end - 1] == ' ') --end;
                const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
                const bool numberEnds = end > 0 && digit(sentence[end - 1]);
                EXPECT_FALSE(numberEnds && end < at && !digit(sentence[at]))
                    << "width " << width << ": a line ends with a number whose unit begins the next: \""
                    << sentence.substr(at) << "\"";
            }
            DestroyImmediate(t->gameObject());
        }
        EXPECT_GT(wrapped, 3) << "the sentence should wrap at the narrow widths";
    }
    // Between a number and the next number a line may still break ("12 34").
    Text* t = MakeText("1234 5678", 50);
    EXPECT_EQ(t->layout().lineCount(), 2);
}

}  // namespace
