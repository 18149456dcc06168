/*
 * Checks the reader of tab-separated charts, from splitting the text into lines and columns to
 * converting single cells. A chart is parsed, Next moves from row to row, and cells are read by
 * column name; a fresh parser stands before the first row, so Next must succeed before a read. A
 * bad header throws during parsing, while a bad or missing cell throws a DataError only when it is
 * read. Rows lost below an empty line and lines that are not valid UTF-8 are reported as warnings,
 * and reading goes on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/data/ChartParser.h"
#include "game/data/DataError.h"
#include "tests/game/data/DataTestFixture.h"

using loglark::ChartParser;
using loglark::DataError;

namespace {

// All rows of column `key` as strings.
std::vector<std::string> Column(ChartParser& p, const char* key) {
    // Next is called before the first read because parsing leaves the parser ahead of row one.
    // Afterwards the parser is past its last row.
    std::vector<std::string> out;
    while (p.Next()) out.push_back(p.GetString(key));
    return out;
}

// Gives each text the same resource name, which the warnings and errors expected below repeat.
ChartParser Parse(const std::string& text) {
    ChartParser p;
    p.Parsing(text, "Chart/test");
    return p;
}

// One chart text with the rows and the warning it must give. Cases that leave out the last member
// get an empty string there, which stands for no warning at all.
struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<std::string> names;  // column "name", row by row
    std::string warning;             // what the parser warns of, empty when nothing
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of LayoutCase.
// Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ChartLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ChartLayout, RowsAreTheLinesUpToTheFirstEmptyOneWithoutComments) {
    ChartParser p = Parse(GetParam().text);
    EXPECT_EQ(Column(p, "name"), GetParam().names);
    std::vector<std::string> warnings;
    for (const auto& w : p.warnings()) warnings.emplace_back(w.what());
    // Compares the whole list, so a second warning or a changed wording fails as well as a missing
    // one.
    EXPECT_EQ(warnings,
              GetParam().warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().warning});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartLayout,
    testing::Values(
        LayoutCase{"HeaderOnly", "id\tname", {}}, LayoutCase{"HeaderAndLineFeed", "id\tname\n", {}},
        LayoutCase{"LineFeeds", "id\tname\n1\ta\n2\tb\n", {"a", "b"}},
        LayoutCase{"CarriageReturnLineFeeds", "id\tname\r\n1\ta\r\n2\tb\r\n", {"a", "b"}},
        LayoutCase{"CarriageReturnsAlone", "id\tname\r1\ta\r2\tb", {"a", "b"}},
        LayoutCase{"NoFinalLineEnd", "id\tname\n1\ta\n2\tb", {"a", "b"}},
        LayoutCase{"EmptyLineEndsTheChart",
                   "id\tname\n1\ta\n\n2\tb\n",
                   {"a"},
                   "Chart/test, line 3: this empty line ends the chart, so the row below it (line 4) is not read"},
        LayoutCase{"EmptyLineBetweenCrLf",
                   "id\tname\r\n1\ta\r\n\r\n2\tb\r\n",
                   {"a"},
                   "Chart/test, line 3: this empty line ends the chart, so the row below it (line 4) is not read"},
        LayoutCase{
            "RowsBelowFurtherEmptyLinesAndComments",
            "id\tname\n1\ta\n\n2\tb\n\n// c\n3\tc\n",
            {"a"},
            "Chart/test, line 3: this empty line ends the chart, so 2 rows below it (lines 4 to 7) are not read"},
        LayoutCase{"TrailingEmptyLinesLoseNothing", "id\tname\n1\ta\n\n\r\n", {"a"}},
        LayoutCase{"OnlyCommentsBelowTheEmptyLine", "id\tname\n1\ta\n\n// retired rows\n", {"a"}},
        LayoutCase{"RowInALegacyCodePage",
                   "id\tname\n1\t\xB0\xA1\n2\tb",
                   {"\xB0\xA1", "b"},
                   "Chart/test, line 2: the line is not valid UTF-8 (byte 3 is 0xB0)"},
        LayoutCase{"CommentsAreNotChecked", "id\tname\n// \xB0\xA1\n2\tb", {"b"}},
        LayoutCase{"CommentRowsAreSkipped", "id\tname\n//1\tx\n1\ta\n// note\n2\tb", {"a", "b"}},
        LayoutCase{"SingleSlashIsData", "id\tname\n/1\ta", {"a"}},
        LayoutCase{"BlankLineIsNotEmpty", "id\tname\n1\ta\n \t \n2\tb", {"a", " ", "b"}},
        LayoutCase{"CellsAreNotTrimmed", "id\tname\n1\t a \n2\t\"b\"", {" a ", "\"b\""}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ChartParser, HeaderIsTheFirstLineEvenWhenItLooksLikeAComment) {
    // Comment lines are skipped only below the header. Here the slashes become part of the column
    // name, and the row beneath is read as usual.
    ChartParser p = Parse("//id\tname\n1\ta\n");
    EXPECT_TRUE(p.GetExist("//id"));
    EXPECT_FALSE(p.GetExist("id"));
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetInt("//id"), 1);
}

TEST(ChartParser, HeaderNamesAreExactAndCaseSensitive) {
    // The blank after the tab belongs to the name, so a chart with a stray space in its header has
    // to be read with that space.
    ChartParser p = Parse("id\t Name\tgold\n1\tx\t5\n");
    EXPECT_TRUE(p.GetExist(" Name"));
    EXPECT_FALSE(p.GetExist("Name"));
    EXPECT_FALSE(p.GetExist("GOLD"));
}

TEST(ChartParser, AdjacentTabsGiveAnEmptyCellAndExtraCellsAreIgnored) {
    // Cells are matched to columns by position: the second is empty, and the fourth and fifth have
    // no header name through which they could be read.
    ChartParser p = Parse("a\tb\tc\n1\t\t3\textra\tmore\n");
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetString("a"), "1");
    EXPECT_EQ(p.GetString("b"), "");
    EXPECT_EQ(p.GetString("c"), "3");
    EXPECT_FALSE(p.Next());
}

TEST(ChartParser, ShortRowIsFineUntilTheMissingColumnIsRead) {
    ChartParser p = Parse("a\tb\tc\n1\t2\n");
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_EQ(p.GetInt("b"), 2);
    try {
        (void)p.GetString("c");
        FAIL() << "a missing cell must throw";
    } catch (const DataError& e) {
        EXPECT_EQ(e.resource(), "Chart/test");
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), "c");
    }
}

TEST(ChartParser, NextStopsAfterTheLastRowAndReadsOutsideTheRowsThrow) {
    ChartParser p = Parse("id\n7\n");
    // Index -1 is the place before the first row. Reads there throw just as they do after the end,
    // and a further Next at the end returns false again instead of starting over.
    EXPECT_EQ(p.index(), -1);
    EXPECT_THROW((void)p.GetInt("id"), DataError);
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetInt("id"), 7);
    EXPECT_FALSE(p.Next());
    EXPECT_FALSE(p.Next());
    EXPECT_THROW((void)p.GetInt("id"), DataError);
}

TEST(ChartParser, ReparsingStartsOver) {
    ChartParser p = Parse("id\n1\n2\n");
    ASSERT_TRUE(p.Next());
    // Parsing again while standing on a row of the old chart must replace both columns and rows
    // and go back to the place before the first row, so that the next call to Next reaches 9.
    p.Parsing("x\n9\n", "Chart/other");
    EXPECT_FALSE(p.GetExist("id"));
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetInt("x"), 9);
    EXPECT_FALSE(p.Next());
}

TEST(ChartParser, ClosedParserCannotBeRead) {
    ChartParser p = Parse("id\n1\n");
    ASSERT_TRUE(p.Next());
    p.Close();
    EXPECT_THROW((void)p.GetInt("id"), DataError);
    // After Close, Next throws instead of returning false, so a loop over a closed parser cannot
    // pass for an empty chart.
    EXPECT_THROW((void)p.Next(), DataError);
}

struct BoolCase {
    const char* cell;
    bool expected;
};

// The cell is compared as text with "1" and is not converted first. "01" and "+1" would read as
// the integer 1 but are false here, and no other text in the table raises an error.
TEST(ChartParser, GetBoolIsTrueOnlyForOne) {
    const BoolCase cases[] = {{"1", true},   {"0", false},  {"true", false}, {"TRUE", false}, {"01", false},
                              {" 1", false}, {"1 ", false}, {"", false},     {"+1", false},   {"yes", false}};
    for (const auto& c : cases) {
        ChartParser p = Parse(std::string("flag\n") + c.cell + "\n");
        // An empty cell on its own would be an empty line, which ends the chart.
        if (std::string(c.cell).empty()) p = Parse("id\tflag\n1\t\n");
        ASSERT_TRUE(p.Next()) << c.cell;
        EXPECT_EQ(p.GetBool("flag"), c.expected) << "cell \"" << c.cell << "\"";
    }
}

TEST(ChartParser, IntegerCells) {
    struct Case {
        const char* cell;
        bool ok;
        long long value;
    };
    // The whole cell must be one decimal number: a sign and leading zeros are allowed, but blanks,
    // separators, exponents and a lone sign are not. The limits are those of 32 bits, so
    // 2147483647 converts and 2147483648, one more, throws instead of wrapping.
    const Case cases[] = {{"0", true, 0},
                          {"42", true, 42},
                          {"-17", true, -17},
                          {"+5", true, 5},
                          {"007", true, 7},
                          {"2147483647", true, 2147483647LL},
                          {"-2147483648", true, -2147483648LL},
                          {"2147483648", false, 0},
                          {"-2147483649", false, 0},
                          {"99999999999999999999999", false, 0},
                          {"", false, 0},
                          {"-", false, 0},
                          {"+", false, 0},
                          {" 1", false, 0},
                          {"1 ", false, 0},
                          {"1.0", false, 0},
                          {"1e3", false, 0},
                          {"0x10", false, 0},
                          {"1,000", false, 0},
                          {"--1", false, 0},
                          {"\xef\xbc\x91", false, 0}};  // a full-width digit one
    for (const auto& c : cases) {
        // The id column in front keeps the line from being empty when the tested cell is; an empty
        // line would end the chart and Next would return false.
        ChartParser p = Parse(std::string("id\tv\n1\t") + c.cell + "\n");
        ASSERT_TRUE(p.Next());
        if (c.ok) {
            EXPECT_EQ(p.GetInt("v"), c.value) << c.cell;
        } else {
            try {
                (void)p.GetInt("v");
                ADD_FAILURE() << "\"" << c.cell << "\" must not convert";
            } catch (const DataError& e) {
                EXPECT_EQ(e.line(), 2);
                EXPECT_EQ(e.column(), "v");
                // The error carries the cell as it was written, so a stray blank as in "1 " can be
                // seen in the message.
                EXPECT_EQ(e.text(), c.cell);
                EXPECT_NE(std::string(e.what()).find("Chart/test"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(ChartParser, LongCellsTakeSixtyFourBits) {
    ChartParser p = Parse("v\n9223372036854775807\n-9223372036854775808\n9223372036854775808\n");
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetLong("v"), std::numeric_limits<std::int64_t>::max());
    // The value fits 64 bits but not 32. The failed read leaves the row where it is, and the next
    // call to Next goes on normally.
    EXPECT_THROW((void)p.GetInt("v"), DataError);
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetLong("v"), std::numeric_limits<std::int64_t>::min());
    ASSERT_TRUE(p.Next());
    // The third row is one above the 64-bit maximum, so even the long reader throws instead of
    // clamping.
    EXPECT_THROW((void)p.GetLong("v"), DataError);
}

TEST(ChartParser, FloatCells) {
    struct Case {
        const char* cell;
        bool ok;
        float value;
    };
    // A point needs a digit on at least one side: ".5" and "3." pass, "." does not. The comma is
    // refused as a decimal mark, and so are nan, inf and hexadecimal forms, which strtof would
    // accept. "1e99" is well formed but lies above the largest float, about 3.4e38, and throws.
    const Case cases[] = {{"7.5", true, 7.5f},     {"-0.25", true, -0.25f}, {"+2", true, 2.0f}, {"10", true, 10.0f},
                          {".5", true, 0.5f},      {"-.5", true, -0.5f},    {"3.", true, 3.0f}, {"1e2", true, 100.0f},
                          {"2.5E-1", true, 0.25f}, {"", false, 0},          {"7,5", false, 0},  {"1.2.3", false, 0},
                          {".", false, 0},         {"-", false, 0},         {"nan", false, 0},  {"inf", false, 0},
                          {"1e", false, 0},        {"1e99", false, 0},      {" 1.0", false, 0}, {"0x1p3", false, 0}};
    for (const auto& c : cases) {
        ChartParser p = Parse(std::string("id\tv\n1\t") + c.cell + "\n");
        ASSERT_TRUE(p.Next());
        if (c.ok) {
            EXPECT_FLOAT_EQ(p.GetFloat("v"), c.value) << c.cell;
        } else {
            EXPECT_THROW((void)p.GetFloat("v"), DataError) << "\"" << c.cell << "\" must not convert";
        }
    }
}

TEST(ChartParser, ConversionHappensOnEveryRead) {
    ChartParser p = Parse("v\n12\n");
    ASSERT_TRUE(p.Next());
    // The cell is kept as text and each getter converts it anew, so one cell can be read as
    // several types in turn without a read changing the next.
    EXPECT_EQ(p.GetInt("v"), 12);
    EXPECT_FLOAT_EQ(p.GetFloat("v"), 12.0f);
    EXPECT_EQ(p.GetLong("v"), 12);
    EXPECT_EQ(p.GetString("v"), "12");
}

TEST(ChartParser, MalformedChartsThrowNamingTheResource) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* column;
    };
    const Case cases[] = {{"Empty", "", 1, ""},
                          {"EmptyHeaderLine", "\nid\n1\n", 1, ""},
                          {"DuplicateColumn", "id\tgold\tid\n1\t2\t3\n", 1, "id"},
                          {"DuplicateEmptyColumn", "id\t\t\n", 1, ""}};
    for (const auto& c : cases) {
        ChartParser p;
        try {
            p.Parsing(c.text, "Chart/bad");
            ADD_FAILURE() << c.name << " must throw";
        } catch (const DataError& e) {
            EXPECT_EQ(e.resource(), "Chart/bad") << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_EQ(e.column(), c.column) << c.name;
        }
    }
}

TEST(ChartParser, UnknownColumnThrows) {
    ChartParser p = Parse("id\n1\n");
    ASSERT_TRUE(p.Next());
    try {
        (void)p.GetInt("gold");
        // An unknown column is an error of its own and does not read as 0 or as an empty cell; the
        // message repeats the name that was asked for.
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.column(), "gold");
        EXPECT_NE(std::string(e.what()).find("no such column"), std::string::npos) << e.what();
    }
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share one suite name
// and the ChartParser tests above use TEST.
class ChartParserResource : public loglark_test::DataTest {};

TEST_F(ChartParserResource, ReadLoadsTheTextResourceAndAMissingOneThrows) {
    // Registers the chart under the name that Read looks up, with CR LF line ends so that a
    // leftover carriage return would show up in "lamp".
    Text("Chart/chart_x", "id\tname\r\n3\tlamp\r\n");
    ChartParser p = ChartParser::Read("Chart/chart_x");
    EXPECT_EQ(p.resource(), "Chart/chart_x");
    ASSERT_TRUE(p.Next());
    EXPECT_EQ(p.GetString("name"), "lamp");
    try {
        (void)ChartParser::Read("Chart/chart_none");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.resource(), "Chart/chart_none");
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

TEST(DataError, MessageNamesResourceLineColumnAndQuotedText) {
    DataError e("Chart/chart_item", 4, "gold", "12\tx\n", "expected a whole number");
    // Tab and line feed in the quoted cell come out as backslash escapes, which keeps the message
    // on one line.
    EXPECT_STREQ(e.what(), "Chart/chart_item, line 4, column \"gold\", text \"12\\tx\\n\": expected a whole number");
    std::string longText(200, 'a');
    EXPECT_LT(DataError::Quote(longText).size(), 100u);
    // A long text in a script of several bytes a character is cut between characters.
    std::string thai;
    for (int i = 0; i < 100; ++i) thai += "\xe0\xb8\x81";  // U+0E01
    // The limit counts characters, not bytes: 80 characters of three bytes keep 240 of the 300
    // bytes. A cut after 80 bytes would fall inside the 27th character, since 26 * 3 = 78, and
    // leave broken UTF-8.
    EXPECT_EQ(DataError::Quote(thai), "\"" + thai.substr(0, 80 * 3) + "...\"");
}

}  // namespace
