// Numbers, times, colours, texts, versions and geometry.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/util/PUtil.h"

using namespace loglark;
using namespace std::chrono_literals;

namespace {
// Checks the value helpers of PUtil, which need no engine world, mostly through tables of input
// and expected result that one loop walks. Rows sit on both sides of a limit or a rounding point,
// so a change from cutting to rounding shows at once. Unusable input ends in one of several ways,
// and callers depend on which: money texts and integer lists throw, colours fall back to white,
// broken timers show zeros, and a version that cannot be compared counts as not newer. The two
// constants here feed the timer rows.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The tolerance is needed because components such as 128 / 255 have no exact float value. The text
// names the input, since one loop checks many.
void ExpectColor(Color got, Color want, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << what << " component " << i;
}
}  // namespace

TEST(PUtilNumbers, ToMoney) {
    const struct {
        // The results are computed while the table is built, because the rows call different
        // overloads. An exception from one row would end the test before the loop starts.
        std::string got;
        const char* want;
    } cases[] = {
        {PUtil::ToMoney(0), "0"},
        {PUtil::ToMoney(999), "999"},
        {PUtil::ToMoney(1000), "1,000"},
        {PUtil::ToMoney(1234), "1,234"},
        {PUtil::ToMoney(1234567), "1,234,567"},
        {PUtil::ToMoney(-1500), "-1,500"},
        {PUtil::ToMoney(-999), "-999"},
        {PUtil::ToMoney(INT_MIN), "-2,147,483,648"},
        {PUtil::ToMoney(9876543210L), "9,876,543,210"},
        {PUtil::ToMoney(LLONG_MAX), "9,223,372,036,854,775,807"},
        {PUtil::ToMoney(LLONG_MIN), "-9,223,372,036,854,775,808"},
        {PUtil::ToMoney(-1000000L), "-1,000,000"},
        {PUtil::ToMoney(100000), "100,000"},
        {PUtil::ToMoney("1234"), "1,234"},
        {PUtil::ToMoney("  1234.5 "), "1,235"},
        {PUtil::ToMoney("1234.49"), "1,234"},
        {PUtil::ToMoney("999.5"), "1,000"},
        {PUtil::ToMoney("-1500"), "-1,500"},
        {PUtil::ToMoney("-0.4"), "0"},
        {PUtil::ToMoney("-0.5"), "-1"},
        {PUtil::ToMoney("+7"), "7"},
        {PUtil::ToMoney("0007"), "7"},
        {PUtil::ToMoney("1,234"), "1,234"},
        {PUtil::ToMoney(".5"), "1"},
        {PUtil::ToMoney("5."), "5"},
        {PUtil::ToMoney("99999999999999999999.9"), "100,000,000,000,000,000,000"},
    };
    // Texts are rounded to a whole number with halves going away from zero: 1234.5 gives 1,235 and
    // -0.5 gives -1, while -0.4 becomes 0 without a sign. The longest row has 20 digits before the
    // point, past the 64-bit range, and its rounding still carries into a new leading digit.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // Spaces around a number are accepted but not inside it, and a comma only counts between
    // digits. An exponent, a second point or a second sign is refused rather than read up to that
    // place.
    for (const char* bad :
         {"", "   ", "abc", "12a", "1e5", "1.2.3", ",1", "1,", "1,,2", "--1", "+-1", ".", "-", "1 2"}) {
        try {
            PUtil::ToMoney(bad);
            ADD_FAILURE() << "no error for \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            // The quotes are part of the search. Without them the empty input would match any
            // message.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + bad + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(PUtilTimes, TimeSpanComponents) {
    // Each overflow carries upward: 1500 ms is 1 s and 500 ms, 62 s is 1 min and 2 s, 62 min is 1
    // h and 2 min, and 26 h is 1 day and 2 h, which added to the first day makes 2.
    const TimeSpan t(1, 25, 61, 61, 1500);  // 2 days 2 h 2 min 2.5 s
    EXPECT_EQ(t.Days(), 2);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 2);
    EXPECT_EQ(t.Seconds(), 2);
    EXPECT_EQ(t.Milliseconds(), 500);
    const TimeSpan n = TimeSpan::FromSeconds(-90.25);
    // A negative span has its sign on every part and is cut toward zero. Rounding down would give
    // -2 minutes here.
    EXPECT_EQ(n.Minutes(), -1);
    EXPECT_EQ(n.Seconds(), -30);
    EXPECT_EQ(n.Milliseconds(), -250);
    EXPECT_DOUBLE_EQ(n.TotalSeconds(), -90.25);
    EXPECT_EQ(TimeSpan(90s), TimeSpan(0, 0, 1, 30));
    EXPECT_LT(TimeSpan(1ms), TimeSpan(2ms));
    // A tick is 100 ns, so 40 ns is 0.4 of a tick and goes to 0, and 60 ns is 0.6 and goes to 1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000004).ticks.count(), 0);  // nearest tick
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000006).ticks.count(), 1);
    // A broken timer still gives a span to show: NaN is zero, the rest is held at the limit.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks.count(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::FromSeconds(9.2e11));
    EXPECT_EQ(TimeSpan::FromSeconds(-HUGE_VAL), TimeSpan::FromSeconds(-9.2e11));
    // 9.2e11 seconds are about 10.6 million days, so this shows that the limit sits near the end
    // of the 64-bit tick range and not far below it.
    EXPECT_GT(TimeSpan::FromSeconds(9.2e11).Days(), 10'000'000);
}

TEST(PUtilTimes, SpanTexts) {
    const struct {
        TimeSpan span;
        const char* autoText;
        const char* minSec;
    } cases[] = {
        {TimeSpan(), "00:00", "00:00"},
        {TimeSpan(-5s), "00:00", "00:00"},
        {TimeSpan(-1ms), "00:00", "00:00"},
        {TimeSpan(1ms), "00:00", "00:01"},
        {TimeSpan(5s), "00:05", "00:05"},
        {TimeSpan(0, 0, 1, 59, 500), "01:59", "02:00"},
        {TimeSpan(0, 0, 1, 59), "01:59", "01:59"},
        {TimeSpan(0, 0, 59, 59), "59:59", "59:59"},
        {TimeSpan(0, 0, 59, 59, 500), "59:59", "60:00"},
        {TimeSpan(1h), "01:00:00", "00:00"},
        {TimeSpan(0, 1, 2, 3), "01:02:03", "02:03"},
        {TimeSpan(0, 23, 59, 59, 999), "23:59:59", "60:00"},  // hours are not shown
        {TimeSpan(24h), "1day 00:00", "00:00"},
        {TimeSpan(25h), "1day 01:00", "00:00"},
        {TimeSpan(1, 2, 3, 0), "1day 02:03", "03:00"},
        {TimeSpan(100, 0, 0, 0), "100day 00:00", "00:00"},
    };
    // The two texts treat fractions in opposite ways. The automatic one cuts them, so 1 ms shows
    // 00:00, and it changes form at one hour and at one day. TimeMinSec goes up to the next full
    // second, so 1 ms shows 00:01 and 59:59.5 shows 60:00, because the carry stops at the minutes.
    for (const auto& c : cases) {
        EXPECT_EQ(PUtil::ToDisplayTimeAuto(c.span), c.autoText) << c.span.TotalSeconds() << " s";
        EXPECT_EQ(PUtil::TimeMinSec(c.span), c.minSec) << c.span.TotalSeconds() << " s";
    }
}

TEST(PUtilTimes, SecondsTexts) {
    const struct {
        // The largest unit of each text takes all that is left over: 90000 s is 25:00:00 and 3725
        // s is 62:05, so the width can grow past two digits.
        std::string got;
        const char* want;
    } cases[] = {
        {PUtil::FloatToDisplayTimeAuto(86399.0f), "23:59:59"},
        {PUtil::FloatToDisplayTimeAuto(86400.0f), "1d 0h 0m "},
        {PUtil::FloatToDisplayTimeAuto(0.0f), "00:00:00"},
        {PUtil::FloatToDayHourMin(90061.0f), "1d 1h 1m "},
        {PUtil::FloatToDayHourMin(90059.5f), "1d 1h 1m "},  // rounded up to 90060
        {PUtil::FloatToDayHourMin(90059.0f), "1d 1h 0m "},
        {PUtil::FloatToDayHourMin(0.2f), "0d 0h 0m "},
        {PUtil::FloatToHourMinSec(3725.0f), "01:02:05"},
        {PUtil::FloatToHourMinSec(59.99f), "00:00:59"},
        {PUtil::FloatToHourMinSec(90000.0f), "25:00:00"},
        {PUtil::FloatToHourMinSec(360000.0f), "100:00:00"},
        {PUtil::FloatToHourMin(3725.0f), "01:02"},
        {PUtil::FloatToHourMin(59.9f), "00:00"},
        {PUtil::FloatToHourMin(360000.0f), "100:00"},
        {PUtil::FloatToMinSec(125.7f), "02:05"},
        {PUtil::FloatToMinSec(3725.0f), "62:05"},
        {PUtil::FloatToMinSec(59.999f), "00:59"},
        {PUtil::FloatToTime_Sec(5.5f), "05.50"},
        {PUtil::FloatToTime_Sec(0.0f), "00.00"},
        {PUtil::FloatToTime_Sec(123.456f), "123.46"},
        {PUtil::FloatToTime_Sec(9.995f), "10.00"},
        {PUtil::FloatToTime_XX_X(5.26f), "05.3"},
        {PUtil::FloatToTime_XX_X(5.25f), "05.3"},
        {PUtil::FloatToTime_XX_X(5.24f), "05.2"},
        {PUtil::FloatToSecXXs(-3.0f), "0s"},
        {PUtil::FloatToSecXXs(2.6f), "3s"},
        {PUtil::FloatToSecXXs(2.5f), "3s"},
        {PUtil::FloatToSecXXs(2.4f), "2s"},
        {PUtil::FloatToSecXXs(-0.4f), "0s"},
        // A broken timer shows zeros.
        {PUtil::FloatToMinSec(kNaN), "00:00"},
        {PUtil::FloatToDisplayTimeAuto(kInf), "00:00:00"},
        {PUtil::FloatToSecXXs(kInf), "0s"},
        {PUtil::FloatToTime_Sec(kNaN), "00.00"},
    };
    // Clock texts cut the fraction, so 59.999 stays at 00:59, while the day text rounds first:
    // 90059.5 becomes 90060, which is 86400 + 3600 + 60. The value 5.25 is exact in binary and so
    // a true tie; it must go up to 05.3, where rounding to even would give 05.2.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(PUtilTimes, DateText) {
    using namespace std::chrono;
    EXPECT_EQ(PUtil::ToStringDate(year(2026) / January / 5), "20260105");
    EXPECT_EQ(PUtil::ToStringDate(year(2026) / December / 31), "20261231");
    // Month and day are padded to two digits but the year is not, so this text has seven
    // characters. Code that cuts the text at fixed places can count on eight only for years of
    // four digits.
    EXPECT_EQ(PUtil::ToStringDate(year(987) / March / 9), "9870309");
    // The time of day is dropped, not rounded, so the last millisecond still belongs to the 14th.
    EXPECT_EQ(PUtil::ToStringDate(local_days(year(2027) / July / 14) + 23h + 59min + 59s + 999ms), "20270714");
    // Off the calendar: the fields as they are, never an exception.
    EXPECT_EQ(PUtil::ToStringDate(year(2026) / February / 30), "20260230");
    // The fields must be written straight from the date. Going through a count of days would turn
    // February 30 of 2026 into March 2.
    EXPECT_EQ(PUtil::ToStringDate(year(2026) / month(13) / day(0)), "20261300");
}

TEST(PUtilColours, HexAndComponents) {
    // The last pair is the alpha: hexadecimal 80 is 128, so about 0.502 and not exactly a half.
    // With six digits the alpha is 1, and letters may be in either case.
    ExpectColor(PUtil::MakeColorFromHex("FF000080"), Color(1, 0, 0, 128.0f / 255.0f), "FF000080");
    ExpectColor(PUtil::MakeColorFromHex("00ff00"), Color(0, 1, 0, 1), "00ff00");
    ExpectColor(PUtil::MakeColorFromHex("FBF446ff"), Color(251 / 255.0f, 244 / 255.0f, 70 / 255.0f, 1), "FBF446ff");
    // Only lengths of six and eight are read. A leading # makes seven characters, so such a text
    // gives white and not red.
    for (const char* other : {"", "F", "FF000", "FF00000", "#FF0000", "FF0000800"})
        ExpectColor(PUtil::MakeColorFromHex(other), Colors::white, other);
    // A character that is not a hexadecimal digit is no colour either: white, as for a bad length.
    for (const char* bad : {"GG0000", "FF00 0", "ff00zz80", "0x00FF"})
        ExpectColor(PUtil::MakeColorFromHex(bad), Colors::white, bad);
    ExpectColor(PUtil::MakeColor(255, 128, 0), Color(1, 128 / 255.0f, 0, 1), "MakeColor");
    ExpectColor(PUtil::MakeWhiteColor(0.25f), Color(1, 1, 1, 0.25f), "MakeWhiteColor");
    ExpectColor(PUtil::ChangeAlpha(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f), "ChangeAlpha");
}

TEST(PUtilTexts, SpecialCharacters) {
    const std::string special = "~!@#$%^&*()=+|\\/:;?\"<>'";
    // Guards the list itself: a slip in the escaped backslash or quote would change the count and
    // quietly test fewer characters.
    ASSERT_EQ(special.size(), 23u);
    for (char c : special) {
        EXPECT_TRUE(PUtil::Letter_HasSpecialText(std::string("ab") + c + "cd")) << c;
        EXPECT_TRUE(PUtil::Letter_HasSpecialText(std::string(1, c))) << c;
    }
    // The row of escaped bytes is text outside ASCII. Such bytes are negative where char is signed
    // and must still pass as ordinary letters.
    for (const char* ok : {"", "Lark", "abcXYZ0189", "two words", "a-b_c.d", "\xEB\xA1\x9C\xEA\xB7\xB8", "[]{},`"})
        EXPECT_FALSE(PUtil::Letter_HasSpecialText(ok)) << ok;
}

TEST(PUtilTexts, IntegerLists) {
    EXPECT_EQ(PUtil::ToIntArrySafe("1,2,3"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PUtil::ToIntArrySafe(" 4 , -5 ,+6\t"), (std::vector<int>{4, -5, 6}));
    EXPECT_EQ(PUtil::ToIntArrySafe("7"), (std::vector<int>{7}));
    EXPECT_EQ(PUtil::ToIntArrySafe("2147483647,-2147483648"), (std::vector<int>{INT_MAX, INT_MIN}));
    // One bad item refuses the whole text and no partial list comes back. 2147483648 is one above
    // the largest int and must throw instead of wrapping.
    for (const char* bad : {"", " ", "1,,2", "1,a", "1.5", "1,", ",1", "2147483648", "1 2", "0x10"})
        EXPECT_THROW(PUtil::ToIntArrySafe(bad), std::invalid_argument) << bad;
}

TEST(PUtilTexts, NewerVersion) {
    const struct {
        const char* server;
        const char* client;
        // Parts are compared as numbers from the left, and the first difference decides: 13 is
        // above 9, though as text it would sort below it. A part that is missing or not a number
        // gives false, but only if the comparison gets that far.
        bool newer;
    } cases[] = {
        {"1.0.13", "1.0.9", true},
        {"1.1", "1.0.20", true},
        {"1.0", "1.0.1", false},
        {"2.0", "2", false},  // the client has too few parts
        {"1.0.13", "1.0.13", false},
        {"1.0.9", "1.0.13", false},
        {"2", "1.9.9", true},
        {"10.0", "9.99", true},
        {"1.0.x", "1.0.1", false},
        {"1.0.2", "1.0.x", false},
        {"1.1.x", "1.0.5", true},  // decided before the bad part is reached
        {"", "1", false},
        {"1..2", "1.0.1", false},
        {"01.02", "1.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PUtil::HasNewVersion(c.server, c.client), c.newer) << c.server << " vs " << c.client;
}

TEST(PUtilGeometry, AnglesSegmentsAndDepth) {
    const struct {
        Vector2 from, to;
        // The angle is measured from straight up and grows counterclockwise, so right is -90 and
        // left is 90. From (2, 3) to (3, 4) the direction is (1, 1), which gives -45.
        float angle;
    } angles[] = {
        {{0, 0}, {0, 1}, 0.0f},   {{0, 0}, {1, 0}, -90.0f}, {{0, 0}, {-1, 0}, 90.0f},
        {{2, 3}, {3, 4}, -45.0f}, {{2, 3}, {2, 9}, 0.0f},
    };
    for (const auto& a : angles) EXPECT_NEAR(PUtil::Angle2D(a.from, a.to), a.angle, 1e-4f);
    // Straight down may come out as 180 or -180, which are the same direction, so only the size is
    // compared.
    EXPECT_NEAR(std::fabs(PUtil::Angle2D(Vector2(0, -1))), 180.0f, 1e-4f);
    EXPECT_NEAR(PUtil::Angle2D(Vector2(1, 0)), -90.0f, 1e-4f);

    const struct {
        Vector2 point, want;
    } near[] = {
        {{-5, 1}, {0, 0}},    // before the start
        {{15, -2}, {10, 0}},  // past the end
        {{4, 3}, {4, 0}},     // over the middle
        {{10, 0}, {10, 0}},
    };
    for (const auto& n : near) {
        // The point is projected on the segment and held to its ends. For (4, 3) the share is 40 /
        // 100, giving x = 4; for (15, -2) it is 1.5, held at 1, giving the end point.
        const Vector2 p = PUtil::ShortestPointSegmentLine({0, 0}, {10, 0}, n.point);
        EXPECT_NEAR(p.x, n.want.x, 1e-5f);
        EXPECT_NEAR(p.y, n.want.y, 1e-5f);
    }
    // Both ends coincide, so the squared length is 0 and dividing by it would give NaN. The shared
    // end has to come back instead.
    const Vector2 p = PUtil::ShortestPointSegmentLine({1, 1}, {1, 1}, {5, 5});  // no length
    EXPECT_EQ(p, Vector2(1, 1));
    // Only x comes from the second point; y and z stay those of the first.
    EXPECT_EQ(PUtil::ProjectionX({1, 2, 3}, {7, 8, 9}), Vector3(7, 2, 3));
}
