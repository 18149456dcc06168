/*
 * Holds ToChars and FromChars to the output of the standard <charconv>, character by character
 * when writing, and by value, error code and characters used when reading. The Ours and Std
 * overloads turn the same value into strings with either library; CheckShortest and CheckRead
 * compare the two, return the number of mismatches and print a message while the caller's reported
 * count is below ten. The large tests add up these counts and expect zero at the end. Two smaller
 * tests use expectations written by hand, so they would notice a mistake shared by both libraries.
 * Random values come from fixed seeds.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/math/FloatChars.h"

using engine::FromChars;
using engine::ToChars;

// The text forms must be those of this standard library's <charconv> (the trace, replays and
// reports were written with it), so most checks compare with it over many values.

namespace {

// Shortest form, with the choice between fixed and scientific left to ToChars. A failed write
// becomes "<error>", which is not the text of a number and so turns up as an ordinary mismatch.
template <class F>
std::string Ours(F v) {
    char buf[2048];
    const auto r = ToChars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}
// The same with the form imposed, so the result may be longer than the plain one: 1e23 in fixed
// form takes 23 digits.
template <class F>
std::string Ours(F v, std::chars_format fmt) {
    char buf[2048];
    const auto r = ToChars(buf, buf + sizeof buf, v, fmt);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}
std::string Ours(double v, std::chars_format fmt, int precision) {
    char buf[2048];
    const auto r = ToChars(buf, buf + sizeof buf, v, fmt, precision);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}
// The error code is not looked at, because the buffer holds the longest text asked for here: the
// largest double in fixed form with 25 places takes 309 digits, a point, 25 more digits and
// perhaps a sign.
template <class F>
std::string Std(F v) {
    char buf[2048];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <class F>
std::string Std(F v, std::chars_format fmt) {
    char buf[2048];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
    return std::string(buf, r.ptr);
}
std::string Std(double v, std::chars_format fmt, int precision) {
    char buf[2048];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    return std::string(buf, r.ptr);
}

// The float version uses the low 32 bits and drops the rest, so one 64-bit draw serves either
// type. Arbitrary patterns include infinities and NaNs, which callers must expect.
template <class F>
F FromBits(std::uint64_t bits) {
    if constexpr (sizeof(F) == 8) {
        return std::bit_cast<double>(bits);
    } else {
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    }
}

// Writes v in every shortest form, compares with <charconv>, and reads each back to the same bits.
// Returns the number of mismatches and reports the first few.
template <class F>
int CheckShortest(F v, int& reported) {
    int bad = 0;
    const std::chars_format forms[] = {std::chars_format::fixed, std::chars_format::scientific};
    // Counts each mismatch but prints only while the caller's counter is below ten. That counter
    // is shared across calls, so a systematic error over a million values does not flood the log.
    auto report = [&](const std::string& what) {
        ++bad;
        if (reported++ < 10) ADD_FAILURE() << what;
    };
    const std::string plain = Ours(v);
    if (plain != Std(v)) report("plain " + Std(v) + " written as " + plain);
    for (auto fmt : forms) {
        const std::string ours = Ours(v, fmt);
        if (ours != Std(v, fmt))
            report("form " + std::to_string(static_cast<int>(fmt)) + ": " + Std(v, fmt) + " written as " + ours);
    }
    // Infinities and NaNs are left out of the round trip; the text "nan", for one, cannot bring
    // back an arbitrary payload.
    if (std::isfinite(v)) {
        F back = 0;
        const auto r = FromChars(plain.data(), plain.data() + plain.size(), back);
        // The read must use up the whole text and restore the same bits. memcmp, unlike ==,
        // notices a lost sign on -0.
        if (r.ec != std::errc() || r.ptr != plain.data() + plain.size() || std::memcmp(&back, &v, sizeof v) != 0)
            report(plain + " does not read back");
    }
    return bad;
}

// What one read produced: the error code, the number of characters consumed and the value left in
// the output variable. Keeping them together lets one comparison cover both successful and failed
// reads.
template <class F>
struct ReadResult {
    std::errc ec{};
    std::ptrdiff_t used = 0;
    F value = 0;
    bool operator==(const ReadResult& o) const {
        // Values are compared by their bits, so -0 differs from 0, but NaNs match whatever their
        // sign or payload.
        const bool sameValue =
            std::memcmp(&value, &o.value, sizeof value) == 0 || (std::isnan(value) && std::isnan(o.value));
        return ec == o.ec && used == o.used && sameValue;
    }
};
template <class F>
ReadResult<F> ReadOurs(const std::string& s, std::chars_format fmt) {
    ReadResult<F> r;
    r.value = F(7);  // what a failed read must leave
    const auto res = FromChars(s.data(), s.data() + s.size(), r.value, fmt);
    r.ec = res.ec;
    r.used = res.ptr - s.data();
    return r;
}
template <class F>
ReadResult<F> ReadStd(const std::string& s, std::chars_format fmt) {
    ReadResult<F> r;
    // Starts from the same 7 as ReadOurs, so if both reads leave the variable alone the values
    // still compare equal.
    r.value = F(7);
    const auto res = std::from_chars(s.data(), s.data() + s.size(), r.value, fmt);
    r.ec = res.ec;
    r.used = res.ptr - s.data();
    return r;
}
// F appears in no parameter, so calls must name it. The result is 1 for a mismatch and 0
// otherwise, to be added up by the caller, and the message cuts the text to 60 characters because
// some tests pass hundreds of digits.
template <class F>
int CheckRead(const std::string& s, std::chars_format fmt, int& reported) {
    const ReadResult<F> ours = ReadOurs<F>(s, fmt), theirs = ReadStd<F>(s, fmt);
    if (ours == theirs) return 0;
    if (reported++ < 10)
        ADD_FAILURE() << (sizeof(F) == 8 ? "double" : "float") << " \"" << s.substr(0, 60) << "\" (form "
                      << static_cast<int>(fmt) << "): read as " << static_cast<double>(ours.value) << " ec "
                      << static_cast<int>(ours.ec) << " used " << ours.used << ", expected "
                      << static_cast<double>(theirs.value) << " ec " << static_cast<int>(theirs.ec) << " used "
                      << theirs.used;
    return 1;
}

}  // namespace

// Forms worth seeing written down, independently of any library.
TEST(FloatChars, WritesTheKnownForms) {
    // The plain column is the shorter of the two forms. 123456789012345680000 takes 21 characters
    // in fixed form and 22 in scientific, so fixed wins and shows the exact value of the double.
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, so the literal itself already
    // becomes the even neighbour ending in 992.
    struct Case {
        double v;
        const char* plain;
        const char* scientific;
    } cases[] = {
        {0.0, "0", "0e+00"},
        {-0.0, "-0", "-0e+00"},
        {1.0, "1", "1e+00"},
        {18.006908416748047, "18.006908416748047", "1.8006908416748047e+01"},
        {0.1, "0.1", "1e-01"},
        {0.001, "0.001", "1e-03"},   // fixed wins a tie of length
        {0.0001, "1e-04", "1e-04"},  // scientific is shorter
        {100.0, "100", "1e+02"},
        {1e22, "1e+22", "1e+22"},
        {1e23, "1e+23", "1e+23"},  // the double below 10^23, yet the shortest form reads back
        {123456789012345680000.0, "123456789012345683968", "1.2345678901234568e+20"},  // whole: exact
        {5e-324, "5e-324", "5e-324"},
        {2.2250738585072014e-308, "2.2250738585072014e-308", "2.2250738585072014e-308"},
        {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
        {9007199254740993.0, "9007199254740992", "9.007199254740992e+15"},
        {std::numeric_limits<double>::infinity(), "inf", "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Ours(c.v), c.plain);
        EXPECT_EQ(Ours(c.v, std::chars_format::scientific), c.scientific);
    }
    EXPECT_EQ(Ours(123456790.0f), "123456792");  // a whole float with more places than digits
    EXPECT_EQ(Ours(0.1f), "0.1");
    EXPECT_EQ(Ours(1e-45f), "1e-45");
    EXPECT_EQ(Ours(3.4028235e38f), "3.4028235e+38");
    // Asking for fixed rules out the shorter 1e+23, and the digits are the exact value of the
    // nearest double, not a 1 followed by zeros.
    EXPECT_EQ(Ours(1e23, std::chars_format::fixed), "99999999999999991611392");

    EXPECT_EQ(Ours(1.0005, std::chars_format::fixed, 3), "1.000");  // 1.000499999... below the half
    EXPECT_EQ(Ours(2.0005, std::chars_format::fixed, 3), "2.001");  // 2.000500...0167 above it
    EXPECT_EQ(Ours(0.125, std::chars_format::fixed, 2), "0.12");    // an exact half: to even
    EXPECT_EQ(Ours(0.375, std::chars_format::fixed, 2), "0.38");
    // The carry runs through all the nines and adds a digit before the point.
    EXPECT_EQ(Ours(999.9996, std::chars_format::fixed, 3), "1000.000");
    // The sign stays even though the remaining digits are all zero.
    EXPECT_EQ(Ours(-0.0004, std::chars_format::fixed, 3), "-0.000");
    // Rounding 9.9999 to two places gives 10.00, so the exponent has to go up to keep one digit
    // before the point.
    EXPECT_EQ(Ours(9.9999, std::chars_format::scientific, 2), "1.00e+01");
    // In general form the precision counts significant digits and trailing zeros are dropped. It
    // turns scientific when the exponent is below -4 or at least the precision: 1e-5 has -5, and
    // 1234567 has 6 with a precision of 6.
    EXPECT_EQ(Ours(0.8, std::chars_format::general, 6), "0.8");
    EXPECT_EQ(Ours(600.0, std::chars_format::general, 6), "600");
    EXPECT_EQ(Ours(1e-5, std::chars_format::general, 6), "1e-05");
    EXPECT_EQ(Ours(1234567.0, std::chars_format::general, 6), "1.23457e+06");
}

TEST(FloatChars, ReportsTextThatDoesNotFit) {
    // Four characters are one too few for "0.125" and "1.000" but exactly enough for "0.25". No
    // terminating zero is written, so a text may fill the buffer to its end, and the string has to
    // be built from the returned pointer.
    char buf[4];
    EXPECT_EQ(ToChars(buf, buf + sizeof buf, 0.125).ec, std::errc::value_too_large);
    EXPECT_EQ(ToChars(buf, buf + sizeof buf, 1e23, std::chars_format::fixed).ec, std::errc::value_too_large);
    EXPECT_EQ(ToChars(buf, buf + sizeof buf, 1.0, std::chars_format::fixed, 3).ec, std::errc::value_too_large);
    const auto fits = ToChars(buf, buf + sizeof buf, 0.25);
    ASSERT_EQ(fits.ec, std::errc());
    EXPECT_EQ(std::string(buf, fits.ptr), "0.25");
}

// Every kind of double: random bit patterns cover all exponents, the subnormals and the powers of
// two and ten (with their neighbours) are where the interval is lopsided or the digits are few,
// and floats widened to doubles are what the trace mostly prints.
TEST(FloatChars, ShortestDoublesMatchTheStandardLibrary) {
    std::mt19937_64 rng(11);
    int bad = 0, reported = 0;
    for (int i = 0; i < 100000; ++i) bad += CheckShortest(FromBits<double>(rng()), reported);
    for (int i = 0; i < 1000000; ++i) bad += CheckShortest(static_cast<double>(FromBits<float>(rng())), reported);
    // Numbers of everyday size: 0.001 to 10^6 with every bit of the mantissa random.
    for (int i = 0; i < 1000000; ++i)
        bad += CheckShortest(std::ldexp(static_cast<double>(rng() >> 11), -53 - 10 + static_cast<int>(rng() % 30)),
                             reported);
    // Read as bits, 0 is zero and 1 to 19999 are the smallest subnormals, starting at 5e-324.
    for (std::uint64_t bits = 0; bits < 20000; ++bits) bad += CheckShortest(FromBits<double>(bits), reported);
    // The top of the subnormals and the bottom of the normals.
    for (std::uint64_t bits = 0x000ffffffffff000ULL; bits < 0x0010000000001000ULL; ++bits)
        bad += CheckShortest(FromBits<double>(bits), reported);
    // Just below a power of two the doubles lie twice as close as just above it, so the range of
    // texts that read back to it is uneven. The neighbour on each side is checked as well.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        bad += CheckShortest(p, reported) + CheckShortest(std::nextafter(p, 0.0), reported) +
               CheckShortest(std::nextafter(p, 2 * p), reported);
    }
    for (int e = -325; e <= 308; ++e) {
        char text[16];
        std::snprintf(text, sizeof text, "1e%d", e);
        double p = 0;
        // Reads the power with the standard library, so the value under test does not hinge on
        // FromChars. 1e-325 is too small for a double and leaves p at 0, in which case the upper
        // neighbour is the smallest subnormal.
        std::from_chars(text, text + std::strlen(text), p);
        bad += CheckShortest(p, reported) + CheckShortest(std::nextafter(p, 0.0), reported) +
               CheckShortest(std::nextafter(p, std::numeric_limits<double>::infinity()), reported);
    }
    // Whole numbers around 2^53, where fixed wins and every digit is exact.
    for (std::int64_t n = (std::int64_t{1} << 53) - 5000; n < (std::int64_t{1} << 53) + 5000; ++n)
        bad += CheckShortest(static_cast<double>(n) * 16, reported);
    EXPECT_EQ(bad, 0);
}

TEST(FloatChars, ShortestFloatsMatchTheStandardLibrary) {
    std::mt19937_64 rng(12);
    int bad = 0, reported = 0;
    for (int i = 0; i < 1000000; ++i) bad += CheckShortest(FromBits<float>(rng()), reported);
    // Steps of 97 give about 97,000 patterns from zero through the subnormals and past 0x00800000,
    // where the normal floats begin. The odd step makes the low bits vary too.
    for (std::uint32_t bits = 0; bits < 0x00900000u; bits += 97) bad += CheckShortest(FromBits<float>(bits), reported);
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        bad += CheckShortest(p, reported) + CheckShortest(std::nextafter(p, 0.0f), reported) +
               CheckShortest(std::nextafter(p, 2 * p), reported);
    }
    for (int e = -46; e <= 38; ++e) {
        char text[16];
        std::snprintf(text, sizeof text, "1e%d", e);
        float p = 0;
        // Reads straight into a float, so the decimal text is rounded once and not first to
        // double. 1e-46 is below half the smallest float and leaves p at 0.
        std::from_chars(text, text + std::strlen(text), p);
        bad += CheckShortest(p, reported) + CheckShortest(std::nextafter(p, 0.0f), reported) +
               CheckShortest(std::nextafter(p, std::numeric_limits<float>::infinity()), reported);
    }
    // Floats from 0.5 to 64, the range of the game's clocks and positions, a million of them.
    for (std::uint32_t bits = 0x3f000000u; bits < 0x42800000u; bits += 59)
        bad += CheckShortest(FromBits<float>(bits), reported);
    EXPECT_EQ(bad, 0);
}

TEST(FloatChars, PrecisionFormsMatchTheStandardLibrary) {
    std::mt19937_64 rng(13);
    const std::chars_format forms[] = {std::chars_format::fixed, std::chars_format::scientific,
                                       std::chars_format::general};
    // 17 significant digits identify a double, so 25 asks for digits of its exact expansion beyond
    // those. With 0 the rounding falls on the units: 0.5, 1.5 and 2.5 become 0, 2 and 2, and 9.5
    // carries over to 10.
    const int precisions[] = {0, 1, 2, 3, 6, 9, 17, 25};
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  999.9995,
                                  9.5,
                                  1e-5,
                                  1e-4,
                                  99999.5,
                                  5e-324,
                                  1.7976931348623157e308,
                                  2.2250738585072014e-308,
                                  1e22,
                                  1e23};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(FromBits<double>(rng()));
        values.push_back(static_cast<double>(rng() % 2000000) / 1000.0);  // thousandths, many halves
        // A whole number below 4096 divided by up to 2^11 is exact in binary, so real ties come up
        // often: 5/8 = 0.625 at two places must go to the even 0.62.
        values.push_back(std::ldexp(static_cast<double>(rng() % 4096), -static_cast<int>(rng() % 12)));  // exact halves
    }
    int bad = 0;
    for (double v : values) {
        // The random patterns include infinities and NaNs, which have no digits to round.
        if (!std::isfinite(v)) continue;
        for (auto fmt : forms)
            for (int p : precisions) {
                const std::string ours = Ours(v, fmt, p), theirs = Std(v, fmt, p);
                // The counter goes up just on a mismatch, because && stops before it when the
                // texts agree; it both limits the messages and decides the final check.
                if (ours != theirs && bad++ < 10)
                    ADD_FAILURE() << "form " << static_cast<int>(fmt) << " precision " << p << ": " << theirs
                                  << " written as " << ours;
            }
    }
    EXPECT_EQ(bad, 0);
}

// Reading: the forms the files hold and their faults, as <charconv> reads them.
TEST(FloatChars, ReadsWhatTheStandardLibraryReads) {
    // Besides plain numbers the list has texts that stop being numbers partway, exponents too long
    // for an integer, and values on either side of a rounding limit. 16777217 is 2^24 + 1, a tie
    // for float that goes to 16777216, while 16777217.000000001 must give 16777218. Reading that
    // one through a double would drop the last digit and bring back the tie.
    const char* texts[] = {
        "0",
        "-0",
        "1",
        "-1",
        "0.25",
        ".5",
        "5.",
        ".",
        "-.",
        "-",
        "",
        " 1",
        "+1",
        "1e5",
        "1E5",
        "1.e5",
        ".5e-3",
        "e5",
        "1e",
        "1e+",
        "1e-",
        "1.5e3x",
        "12e+0003",
        "0x10",
        "1-",
        "inf",
        "-Infinity",
        "INFINITY",
        "infx",
        "in",
        "nan",
        "NaN(123)",
        "nan(",
        "nan(x",
        "nan(a_1)",
        "1e-400",
        "2e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "3e-324",
        "5e-324",
        "1e309",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "7e-46",
        "7.0064923216240861e-46",
        "7.0064923216240862e-46",
        "8e-46",
        "1e-45",
        "3.4028235677973366e38",
        "3.4028235677973367e38",
        "1e39",
        "0e999999999999",
        "1e999999999999999999999",
        "1e-99999999999999999999",
        "00000000000000000000000001",
        "0.000000000000000000000000000000000000000000000000000000000000000001e65",
        "123456789012345678901234567890",
        "9007199254740993",
        "9007199254740992.5",
        "9007199254740993.0000000000000000000000000000000000001",
        "1.00000005960464477539062499",
        "1.000000059604644775390625",
        "1.00000005960464477539062501",
        "16777217",
        "16777217.000000001",
    };
    int bad = 0, reported = 0;
    for (const char* t : texts)
        for (auto fmt : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            // The form changes how much is read: "1e5" under fixed is 1 with one character used,
            // and under scientific a text without an exponent is an error.
            bad += CheckRead<double>(t, fmt, reported);
            bad += CheckRead<float>(t, fmt, reported);
        }
    EXPECT_EQ(bad, 0);
}

TEST(FloatChars, ReadsRandomNumbersAndHalfwayCasesCorrectlyRounded) {
    std::mt19937_64 rng(14);
    int bad = 0, reported = 0;
    for (int i = 0; i < 300000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 25);
        // Runs from 0 to digits + 1. Zero puts the point before the first digit, and the two
        // highest values are not reached by the loop below, leaving a whole number.
        const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 2));
        std::string s = rng() % 4 == 0 ? "-" : "";
        for (int j = 0; j < digits; ++j) {
            if (j == point) s += '.';
            s += static_cast<char>('0' + rng() % 10);
        }
        // Half the texts get an exponent from -350 to 349, wide enough to overflow and underflow
        // both types.
        if (rng() % 2) s += "e" + std::to_string(static_cast<int>(rng() % 700) - 350);
        bad += CheckRead<double>(s, std::chars_format::general, reported);
        bad += CheckRead<float>(s, std::chars_format::general, reported);
    }
    // The exact midpoint between two neighbours rounds to the even one; a digit more either way
    // decides it. The midpoints are written exactly (long double holds them).
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        for (int i = 0; i < 100000; ++i) {
            // The mask clears the sign and the lowest exponent bit, so the exponent field cannot
            // be all ones and the value is finite and not negative.
            const double v = FromBits<double>(rng() & 0x7fefffffffffffffULL);
            const long double mid =
                (static_cast<long double>(v) + std::nextafter(v, std::numeric_limits<double>::infinity())) / 2;
            char buf[1300];
            // 780 places are enough that no digit of the midpoint is rounded away; a cut-off text
            // would no longer be a tie.
            const auto r = std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::scientific, 780);
            const std::string exact(buf, r.ptr);
            const auto e = exact.find('e');
            bad += CheckRead<double>(exact, std::chars_format::general, reported);
            // Digits slipped in just before the exponent lift the text slightly above the
            // midpoint. It must now round up, even where the tie goes down to the even neighbour.
            bad += CheckRead<double>(exact.substr(0, e) + "0000000000001" + exact.substr(e), std::chars_format::general,
                                     reported);
            const float f = FromBits<float>(rng() & 0x7f7fffffu);
            // The midpoint of two floats needs one bit more than a float has, so a double holds it
            // exactly, and 120 places write it out in full.
            const double fmid =
                (static_cast<double>(f) + std::nextafter(f, std::numeric_limits<float>::infinity())) / 2;
            const auto fr = std::to_chars(buf, buf + sizeof buf, fmid, std::chars_format::scientific, 120);
            const std::string fexact(buf, fr.ptr);
            const auto fe = fexact.find('e');
            bad += CheckRead<float>(fexact, std::chars_format::general, reported);
            bad +=
                CheckRead<float>(fexact.substr(0, fe) + "01" + fexact.substr(fe), std::chars_format::general, reported);
        }
    }
    // Texts longer than any exact value: what lies past the kept digits still decides.
    for (int i = 0; i < 1000; ++i) {
        std::string s = "0.";
        // 700 to 1099 random digits after the point, with the exponent then shifting the value
        // down by as much as 329 places, into the subnormals and below.
        const int n = 700 + static_cast<int>(rng() % 400);
        for (int j = 0; j < n; ++j) s += static_cast<char>('0' + rng() % 10);
        s += "e-" + std::to_string(rng() % 330);
        bad += CheckRead<double>(s, std::chars_format::general, reported);
        bad += CheckRead<float>(s, std::chars_format::general, reported);
    }
    EXPECT_EQ(bad, 0);
}
