/*
 * Pins down the text that the formatter gives for placeholders, alignment, default numbers and
 * custom number formats, and what it does with broken patterns. The same fault has two outcomes:
 * FormatStrict throws a FormatError that carries the pattern, while Format shows the faulty piece
 * as written and logs a warning. Most checks are rows of a table whose results are computed while
 * the table is built and compared afterwards by ExpectAll. The logging test depends on that order,
 * since its sink must be in place before its table is built. Format also remembers which broken
 * patterns it has logged, and this memory outlasts a single call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/util/Format.h"

using loglark::Format;
using loglark::FormatError;
using loglark::FormatNumber;
using loglark::FormatStrict;
using loglark::PlaceholderIndices;

namespace {

// `got` owns its text because Format returns a temporary, while `what` and `want` point at string
// literals.
struct Case {
    const char* what;
    std::string got;
    const char* want;
};

void ExpectAll(const std::vector<Case>& cases) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and `what` tells
    // which row failed.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

}  // namespace

TEST(Format, PlaceholdersTextsAndEscapes) {
    const std::string name = "Lark";
    // In "{{{0}}}" the outer pairs are escapes around one placeholder, so 7 gives "{7}". A
    // positive width pads on the left, a negative one on the right, and padding comes after number
    // formatting: 2.25 becomes "2.3" and then gets three spaces to reach six. The two-byte letter
    // counts as one code point and so gets two spaces for a width of three. The last expected text
    // is split in two literals because a hex escape would otherwise swallow the digit that
    // follows.
    ExpectAll({
        {"in order", Format("{0}/{1}", 2, 5), "2/5"},
        {"reused and reordered", Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {"no placeholder", Format("plain"), "plain"},
        {"std::string", Format("Hi {0}!", name), "Hi Lark!"},
        {"string_view", Format("[{0}]", std::string_view("ab")), "[ab]"},
        {"c string", Format("Ver {0}", "1.0.13"), "Ver 1.0.13"},
        {"temporary string", Format("{0}", std::string("tmp")), "tmp"},
        {"rich text kept", Format("{0}<size=40>C</size>", "1,000"), "1,000<size=40>C</size>"},
        {"escaped braces", Format("{{{0}}}", 7), "{7}"},
        {"escapes only", Format("{{}}"), "{}"},
        {"long and long long", Format("{0} {1}", 3000000000L, -9000000000LL), "3000000000 -9000000000"},
        {"unsigned", Format("{0}", static_cast<std::size_t>(42)), "42"},
        {"right aligned", Format("[{0,4}]", 7), "[   7]"},
        {"left aligned", Format("[{0,-4}]", "ab"), "[ab  ]"},
        {"alignment with format", Format("[{0,6:0.0}]", 2.25), "[   2.3]"},
        {"width counts code points", Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},
        {"utf-8 passes through", Format("\xEC\xBD\x94{0}", 1),
         "\xEC\xBD\x94"
         "1"},
    });
}

TEST(Format, DefaultNumberTexts) {
    // A float must be shortened at its own precision, since 0.1f widened to double would print a
    // long tail of digits. Small values turn scientific between 0.0001 and 0.00001, and the
    // exponent has at least two digits. Negative zero drops its sign, and infinity ignores the
    // "00" format.
    ExpectAll({
        {"int", Format("{0}", -15), "-15"},
        {"double shortest", Format("{0}", 0.1), "0.1"},
        {"float shortest", Format("{0}", 0.1f), "0.1"},
        {"whole double", Format("{0}", 3.0), "3"},
        {"large double", Format("{0}", 1e20), "1E+20"},
        {"just below scientific", Format("{0}", 123456789012345.0), "123456789012345"},
        {"small double", Format("{0}", 0.00001), "1E-05"},
        {"small fixed", Format("{0}", 0.0001), "0.0001"},
        {"negative zero", Format("{0}", -0.0), "0"},
        {"nan", Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {"infinity", Format("{0:00}", -std::numeric_limits<double>::infinity()), "-Infinity"},
    });
}

// Every display format the game uses, with the boundaries of its rounding.
TEST(Format, CustomNumberFormats) {
    // Halves round away from zero, judged on the number's shortest decimal text and not on its
    // binary value. 2.675 is stored slightly below the half, yet gives 2.68. The percent sign
    // multiplies first, so 0.256 becomes 25.6 and then 26. A comma after the last digit place
    // divides by a thousand, so 12500 becomes 12.5 and then 13. The smallest long long needs care
    // because its magnitude does not fit the signed type, and the largest unsigned value must not
    // pass through a signed one.
    ExpectAll({
        {"00 pads", Format("{0:00}:{1:00}:{2:00}", 4, 7, 9), "04:07:09"},
        {"00 keeps longer", Format("{0:00}", 125), "125"},
        {"00 negative", Format("{0:00}", -5), "-05"},
        {"0 of zero", Format("{0:0}day", 0), "0day"},
        {"0 rounds a double half up", Format("{0:0}", 2.5), "3"},
        {"0 rounds half away from zero", Format("{0:0}", -2.5), "-3"},
        {"0 below half", Format("{0:0}", 2.49), "2"},
        {"0s", Format("{0:0s}", 2.6), "3s"},
        {"00.00", Format("{0:00.00}", 5.5), "05.50"},
        {"00.00 rounding carries", Format("{0:00.00}", 9.999), "10.00"},
        {"00.0", Format("{0:00.0}", 5.26), "05.3"},
        {"00.0 decimal half", Format("{0:00.0}", 5.25), "05.3"},
        {"00.0 of 0.05 (binary below half)", Format("{0:00.0}", 0.05), "00.1"},
        {"2.675 as written", Format("{0:0.00}", 2.675), "2.68"},
        {"float 2.675f as written", Format("{0:0.00}", 2.675f), "2.68"},
        {"float 5.26f", Format("{0:00.0}", 5.26f), "05.3"},
        {"negative rounding to zero loses sign", Format("{0:0.0}", -0.04), "0.0"},
        {"#,##0 zero", Format("{0:#,##0}", 0), "0"},
        {"#,##0 999", Format("{0:#,##0}", 999), "999"},
        {"#,##0 1000", Format("{0:#,##0}", 1000), "1,000"},
        {"#,##0 1234567", Format("{0:#,##0}", 1234567), "1,234,567"},
        {"#,##0 negative", Format("{0:#,##0}", -1500), "-1,500"},
        {"#,##0 long long min", Format("{0:#,##0}", std::numeric_limits<long long>::min()),
         "-9,223,372,036,854,775,808"},
        {"#,##0 of a double rounds", Format("{0:#,##0}", 1234.5), "1,235"},
        {"# of zero is empty", Format("[{0:#}]", 0), "[]"},
        {"#.## trims", Format("{0:#.##}", 1.5), "1.5"},
        {".00 without integer places", Format("{0:.00}", 0.5), ".50"},
        {"percent", Format("{0:0%}", 0.256), "26%"},
        {"scaling comma", Format("{0:0,}k", 12500), "13k"},
        {"quoted literal", Format("{0:0'#'}", 3), "3#"},
        {"backslash literal", Format("{0:0\\0}", 3), "30"},
        {"N0", Format("{0:N0}", 1234567), "1,234,567"},
        {"N default two places", Format("{0:N}", 1234.5), "1,234.50"},
        {"F1", Format("{0:F1}", 2.25), "2.3"},
        {"D3", Format("{0:D3}", 7), "007"},
        {"integer with decimal places", Format("{0:00.00}", 5), "05.00"},
        {"largest unsigned grouped", Format("{0:#,##0}", ~0ULL), "18,446,744,073,709,551,615"},
        {"empty format is the default", Format("{0:}", 2.5), "2.5"},
    });
    // FormatNumber takes the bare format, without braces or index, and an empty one means the
    // default text.
    EXPECT_EQ(FormatNumber(1234567LL, "#,##0"), "1,234,567");
    EXPECT_EQ(FormatNumber(5.26, "00.0"), "05.3");
    EXPECT_EQ(FormatNumber(0.5, ""), "0.5");
}

TEST(Format, FaultsNameThePattern) {
    struct Bad {
        const char* pattern;
        // The number of arguments is fixed at compile time for each call, so this value selects
        // one of the three calls in the loop.
        int args;
    };
    const Bad bad[] = {
        {"{1}", 1},         // index beyond the arguments
        {"{0}", 0},         // no arguments at all
        {"{", 1},           // unclosed
        {"a}b", 1},         // lone closing brace
        {"{0", 1},          // unclosed after the index
        {"{x}", 1},         // no index
        {"{}", 1},          // empty
        {"{-1}", 1},        // negative index
        {"{0:0;0}", 1},     // sections
        {"{0:0E+0}", 1},    // scientific
        {"{0:X}", 1},       // unknown standard format
        {"{0:0'abc}", 1},   // unclosed quote
        {"{0,x}", 1},       // alignment not a number
        {"{0:{1}}", 2},     // brace inside a format
        {"{99999999}", 1},  // index out of any range
    };
    for (const auto& b : bad) {
        try {
            if (b.args == 0)
                (void)FormatStrict(b.pattern);
            else if (b.args == 1)
                (void)FormatStrict(b.pattern, 1);
            else
                (void)FormatStrict(b.pattern, 1, 2);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the other patterns are still tried.
            ADD_FAILURE() << "no error for " << b.pattern;
        } catch (const FormatError& e) {
            EXPECT_EQ(e.pattern(), b.pattern);
            // The message must quote the whole pattern, so that a log line is enough to find the
            // faulty text.
            EXPECT_NE(std::string(e.what()).find(b.pattern), std::string::npos) << e.what();
        }
    }
    // Type faults: a number format on a text, an integer-only format on a double.
    EXPECT_THROW((void)FormatStrict("{0:00}", "7"), FormatError);
    EXPECT_THROW((void)FormatStrict("{0:D2}", 2.5), FormatError);
    // The bare format goes through the same checks as one inside a placeholder, so sections are
    // refused here too.
    EXPECT_THROW((void)FormatNumber(1LL, "0;0"), FormatError);
}

// A translator's slip must not end a run: the faulty brace or placeholder shows as written,
// every other placeholder is still filled, and the pattern is logged once however often it is
// shown.
TEST(Format, BrokenPatternsShowAsWrittenAndAreLoggedOnce) {
    // The sink holds this vector by reference, so it must be removed before the vector goes out of
    // scope.
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        // Other levels are dropped, so the counts below speak of warnings alone.
        if (level == engine::LogLevel::Warning) logged.emplace_back(line);
    });
    const std::string name = "Lark";
    // Each row needs a pattern that Format has not met before in this process, or its warning
    // would be missing from the count. After a fault the scan goes on: in "Pay {0 coins? {0}" the
    // unclosed brace stays as text and the later placeholder still becomes 8. In "{{{0}}} }" only
    // the last brace is at fault.
    const std::vector<Case> cases = {
        {"number format on a text", Format("Next in {0}h {1:00}m {2:00}s", 3, name, 5), "Next in 3h {1:00}m 05s"},
        {"index beyond the arguments", Format("You got {0} coins and {1}!", "1,500"), "You got 1,500 coins and {1}!"},
        {"no arguments at all", Format("Pay {0}?"), "Pay {0}?"},
        {"unclosed placeholder", Format("Pay {0 coins? {0}", 8), "Pay {0 coins? 8"},
        {"lone closing brace", Format("a}b {0}", 1), "a}b 1"},
        {"lone opening brace at the end", Format("{0} {", 2), "2 {"},
        {"no index", Format("{x} and {0}", 4), "{x} and 4"},
        {"sections", Format("{0:0;0} left", 5), "{0:0;0} left"},
        {"integer format on a double", Format("{0:D2}", 2.5), "{0:D2}"},
        {"unknown standard format", Format("{0:X} / {1}", 1, 2), "{0:X} / 2"},
        {"unclosed quote", Format("{0:0'abc}", 1), "{0:0'abc}"},
        {"index out of any range", Format("{99999999}", 1), "{99999999}"},
        {"escaped braces stay escapes", Format("{{{0}}} }", 1), "{1} }"},
    };
    ExpectAll(cases);
    // The rows have run Format once each by now, so this is the total that repeated calls must
    // leave unchanged.
    const std::size_t once = logged.size();
    EXPECT_EQ(once, cases.size()) << "one line per broken pattern";
    for (const auto& line : logged) EXPECT_NE(line.find("format pattern \""), std::string::npos) << line;
    // Braced initialisers are evaluated from left to right, so the first warning belongs to the
    // first row.
    EXPECT_NE(logged.front().find("Next in {0}h {1:00}m {2:00}s"), std::string::npos) << logged.front();

    // Shown every frame, logged once.
    for (int frame = 0; frame < 100; ++frame) (void)Format("Next in {0}h {1:00}m {2:00}s", 3, name, frame);
    (void)Format("Pay {0}?");
    // The hundred calls pass a different last number each time, so the memory has to go by the
    // pattern and not by the finished text.
    EXPECT_EQ(logged.size(), once);
    // A sound pattern is never logged.
    (void)Format("{0:00}:{1:00}", 4, 7);
    EXPECT_EQ(logged.size(), once);
    // An empty sink takes the place of the lambda, which would otherwise write into a dead vector
    // at the next log line.
    engine::Log::SetSink({});
}

TEST(Format, PlaceholderIndicesListsEachOnceAndChecks) {
    // Doubled braces are escapes, so the 0 between them is plain text and no index.
    EXPECT_EQ(PlaceholderIndices("plain {{0}}"), std::vector<int>{});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(PlaceholderIndices("{0}/{1}"), (std::vector<int>{0, 1}));
    // Indices come out in ascending order and not in order of appearance, and 2 is listed once
    // although it occurs both with and without a format.
    EXPECT_EQ(PlaceholderIndices("{2:00} {0} {2}"), (std::vector<int>{0, 2}));
    EXPECT_EQ(PlaceholderIndices("{0:0}day {1:00}:{2:00}"), (std::vector<int>{0, 1, 2}));
    EXPECT_THROW(PlaceholderIndices("{0"), FormatError);
    // The number format after the colon is checked as well, although no argument is at hand to be
    // formatted.
    EXPECT_THROW(PlaceholderIndices("{0:0;0}"), FormatError);
    EXPECT_THROW(PlaceholderIndices("}"), FormatError);
}
