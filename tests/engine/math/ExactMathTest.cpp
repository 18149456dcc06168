/*
 * Checks the accuracy of the engine::exact functions from four sides. Float results must equal a
 * long double reference rounded to float, double results may stray from it by a few units in the
 * last place, special arguments must give what the C library gives, and a set of identities must
 * hold. The two accuracy tests draw their arguments from generators with fixed seeds, so a failure
 * comes back on the next run, and they are skipped where long double has fewer than 64 mantissa
 * bits. The helpers at the top compare bit patterns, because == cannot tell 0.0 from -0.0 and
 * never matches a NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "engine/math/ExactMath.h"
#include "engine/math/Math.h"

using namespace engine;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint32_t BitsOf(float x) {
    std::uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
std::uint64_t BitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || BitsOf(a) == BitsOf(b); }

// The float functions must round correctly: compared with the C library's long double
// functions (64-bit mantissas) rounded to float, over a fixed sample of each range.
template <class Ours, class Reference>
int CountMisrounded(const char* name, double lo, double hi, int n, Ours ours, Reference reference) {
    // The seed comes from the count and the length of the name: "Sin" with 300000 draws gives
    // 300000 ^ 3 = 300003. Names of equal length with the same count and range therefore see the
    // same arguments, and changing either the count or the length picks a new sample.
    std::mt19937_64 rng(static_cast<std::uint64_t>(n) ^ std::string_view(name).size());
    std::uniform_real_distribution<double> pick(lo, hi);
    int bad = 0;
    for (int i = 0; i < n; ++i) {
        // The draw is rounded to float before use, so both functions get exactly the same
        // argument; widening a float to long double loses nothing.
        const auto x = static_cast<float>(pick(rng));
        const float got = ours(x);
        // A 64-bit mantissa has 40 bits more than a float, which is what lets the rounded
        // reference stand in for the correctly rounded result.
        const auto want = static_cast<float>(reference(static_cast<long double>(x)));
        if (BitsOf(got) != BitsOf(want) && !(std::isnan(got) && std::isnan(want))) {
            // Each miss is counted but just the first five of a call are printed. Hexfloat shows
            // the exact argument, so it can be pasted back into a test.
            if (bad++ < 5) ADD_FAILURE() << name << "(" << std::hexfloat << x << ") = " << got << ", not " << want;
        }
    }
    return bad;
}

// Units in the last place between a double and a long double reference.
double UlpError(double got, long double want) {
    const double w = static_cast<double>(want);
    // One unit is the gap from |w| to the next double above: 2^-52 for 1.0. Taking the absolute
    // value first makes the step go away from zero for negative results too.
    const double ulp = std::nextafter(std::fabs(w), kInf) - std::fabs(w);
    // Subtracting in long double keeps the reference's extra bits, so even a correctly rounded
    // result can show an error of up to half a unit.
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / ulp);
}

}  // namespace

TEST(ExactMath, FloatResultsAreCorrectlyRounded) {
    // Where long double is no wider than double, the reference would be no better than the
    // functions it is meant to judge.
    if constexpr (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "needs an 80-bit long double";
    constexpr int n = 300000;
    int bad = 0;
    bad += CountMisrounded(
        "Sin", -7, 7, n, [](float x) { return exact::Sin(x); }, [](long double x) { return sinl(x); });
    bad += CountMisrounded(
        "Cos", -7, 7, n, [](float x) { return exact::Cos(x); }, [](long double x) { return cosl(x); });
    // Arguments this large hold up to about 477,000 full turns, so the result depends on how
    // precisely those turns are taken off. The next range goes much further, to 1e30.
    bad += CountMisrounded(
        "Sin", -3e6, 3e6, n, [](float x) { return exact::Sin(x); }, [](long double x) { return sinl(x); });
    bad += CountMisrounded(
        "Cos", -1e30, 1e30, n / 10, [](float x) { return exact::Cos(x); }, [](long double x) { return cosl(x); });
    bad += CountMisrounded(
        "Tan", -7, 7, n, [](float x) { return exact::Tan(x); }, [](long double x) { return tanl(x); });
    bad += CountMisrounded(
        "Asin", -1, 1, n, [](float x) { return exact::Asin(x); }, [](long double x) { return asinl(x); });
    bad += CountMisrounded(
        "Acos", -1, 1, n, [](float x) { return exact::Acos(x); }, [](long double x) { return acosl(x); });
    bad += CountMisrounded(
        "Atan", -60, 60, n, [](float x) { return exact::Atan(x); }, [](long double x) { return atanl(x); });
    // The fixed x is negative, so the angles fall in the two quadrants left of the y axis. -0.75
    // is exact in binary, which keeps the argument the same in float and long double; the fixed
    // arguments of Pow and Hypot are chosen the same way.
    bad += CountMisrounded(
        "Atan2", -60, 60, n, [](float y) { return exact::Atan2(y, -0.75f); },
        [](long double y) { return atan2l(y, -0.75L); });
    // The range runs from results in the subnormal floats, e^-100 being about 3.7e-44, up to e^88,
    // about 1.7e38 and still below the largest float.
    bad += CountMisrounded(
        "Exp", -100, 88, n, [](float x) { return exact::Exp(x); }, [](long double x) { return expl(x); });
    // 2^-149 is the smallest float above zero, so the lowest draws test rounding between it and
    // zero.
    bad += CountMisrounded(
        "Exp2", -150, 127, n, [](float x) { return exact::Exp2(x); }, [](long double x) { return exp2l(x); });
    bad += CountMisrounded(
        "Pow(2, y)", -20, 20, n, [](float y) { return exact::Pow(2.0f, y); },
        [](long double y) { return powl(2.0L, y); });
    bad += CountMisrounded(
        "Pow(x, 2.5)", 0, 100, n, [](float x) { return exact::Pow(x, 2.5f); },
        [](long double x) { return powl(x, 2.5L); });
    bad += CountMisrounded(
        "Log", 1e-30, 1e30, n, [](float x) { return exact::Log(x); }, [](long double x) { return logl(x); });
    // Around 1 the logarithm passes through zero, where a small absolute error becomes a large
    // relative one.
    bad += CountMisrounded(
        "Log2", 0.5, 2, n, [](float x) { return exact::Log2(x); }, [](long double x) { return log2l(x); });
    bad += CountMisrounded(
        "Log2", 1e-3, 5e3, n, [](float x) { return exact::Log2(x); }, [](long double x) { return log2l(x); });
    bad += CountMisrounded(
        "Cbrt", -1e3, 1e3, n, [](float x) { return exact::Cbrt(x); }, [](long double x) { return cbrtl(x); });
    bad += CountMisrounded(
        "Hypot", -1e3, 1e3, n, [](float x) { return exact::Hypot(x, 0.75f); },
        [](long double x) { return hypotl(x, 0.75L); });
    EXPECT_EQ(bad, 0);
}

TEST(ExactMath, DoubleResultsAreWithinAFewUnitsInTheLastPlace) {
    if constexpr (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "needs an 80-bit long double";
    struct Case {
        const char* name;
        double lo, hi;
        double (*ours)(double);
        long double (*reference)(long double);
    } cases[] = {
        {"Sin", -10, 10, [](double x) { return exact::Sin(x); }, [](long double x) { return sinl(x); }},
        {"Sin", -1e300, 1e300, [](double x) { return exact::Sin(x); }, [](long double x) { return sinl(x); }},
        {"Cos", -1e9, 1e9, [](double x) { return exact::Cos(x); }, [](long double x) { return cosl(x); }},
        {"Tan", -10, 10, [](double x) { return exact::Tan(x); }, [](long double x) { return tanl(x); }},
        {"Asin", -1, 1, [](double x) { return exact::Asin(x); }, [](long double x) { return asinl(x); }},
        {"Acos", -1, 1, [](double x) { return exact::Acos(x); }, [](long double x) { return acosl(x); }},
        {"Atan", -100, 100, [](double x) { return exact::Atan(x); }, [](long double x) { return atanl(x); }},
        {"Exp", -700, 700, [](double x) { return exact::Exp(x); }, [](long double x) { return expl(x); }},
        {"Exp2", -1000, 1000, [](double x) { return exact::Exp2(x); }, [](long double x) { return exp2l(x); }},
        {"Log", 1e-300, 1e300, [](double x) { return exact::Log(x); }, [](long double x) { return logl(x); }},
        {"Log", 0.5, 2, [](double x) { return exact::Log(x); }, [](long double x) { return logl(x); }},
        {"Log2", 0.5, 2, [](double x) { return exact::Log2(x); }, [](long double x) { return log2l(x); }},
        {"Cbrt", -1e10, 1e10, [](double x) { return exact::Cbrt(x); }, [](long double x) { return cbrtl(x); }},
    };
    // One generator serves all the cases in turn, so adding or moving a case changes the arguments
    // of those after it.
    std::mt19937_64 rng(21);
    for (const Case& c : cases) {
        std::uniform_real_distribution<double> pick(c.lo, c.hi);
        double worst = 0, at = 0;
        for (int i = 0; i < 100000; ++i) {
            const double x = pick(rng);
            const double e = UlpError(c.ours(x), c.reference(x));
            // Keeps the worst argument with its error, so a failing function yields one message
            // that names the place.
            if (e > worst) worst = e, at = x;
        }
        // The reference has 11 more mantissa bits than a double, so one of its own units is 1/2048
        // of the unit measured here.
        EXPECT_LE(worst, 4.0) << c.name << " at " << std::hexfloat << at;
    }
}

// NaN, infinities, zeros and the edges of the domains, as C gives them.
TEST(ExactMath, SpecialValuesFollowC) {
    const double specials[] = {0.0,  -0.0,   1.0,     -1.0,  0.5,    -0.5, 2.0,   -2.0, 3.0,
                               -3.0, 1e-310, -1e-310, 1e300, -1e300, kInf, -kInf, kNaN};
    struct Unary {
        const char* name;
        double (*ours)(double);
        double (*c)(double);
    } unary[] = {
        {"Sin", exact::Sin, [](double x) { return std::sin(x); }},
        {"Cos", exact::Cos, [](double x) { return std::cos(x); }},
        {"Tan", exact::Tan, [](double x) { return std::tan(x); }},
        {"Asin", exact::Asin, [](double x) { return std::asin(x); }},
        {"Acos", exact::Acos, [](double x) { return std::acos(x); }},
        {"Atan", exact::Atan, [](double x) { return std::atan(x); }},
        {"Exp", exact::Exp, [](double x) { return std::exp(x); }},
        {"Exp2", exact::Exp2, [](double x) { return std::exp2(x); }},
        {"Log", exact::Log, [](double x) { return std::log(x); }},
        {"Log2", exact::Log2, [](double x) { return std::log2(x); }},
        {"Cbrt", exact::Cbrt, [](double x) { return std::cbrt(x); }},
    };
    for (const Unary& f : unary)
        for (double x : specials) {
            const double want = f.c(x), got = f.ours(x);
            // Only the values C fixes exactly: NaN, infinities, zeros, and results that are exact.
            const bool fixed = std::isnan(want) || std::isinf(want) || want == 0.0 || want == 1.0 || want == -1.0 ||
                               std::isinf(x) || x == 0.0;
            // Other results are left out because C libraries may differ in their last bit.
            // Log2(1.0) = 0 is compared, while Exp2(2.0) = 4 is passed over.
            if (!fixed) continue;
            // Zero and infinite arguments must match in their bits, sign of zero included, except
            // that NaNs match each other. For other arguments a relative difference of 1e-15 is
            // accepted as well.
            EXPECT_TRUE(Same(got, want) || (std::fabs(got - want) <= 1e-15 * std::fabs(want) && !std::isinf(x) &&
                                            x != 0.0 && !std::isnan(want)))
                << f.name << "(" << x << ") = " << got << ", C: " << want;
        }
    for (double y : specials)
        for (double x : specials) {
            const double wantAtan2 = std::atan2(y, x), gotAtan2 = exact::Atan2(y, x);
            if (std::isnan(wantAtan2) || y == 0.0 || x == 0.0 || std::isinf(x) || std::isinf(y)) {
                // Many of these results are fractions of pi, such as pi/2 for Atan2(1.0, 0.0),
                // which a double can just approximate; hence the small relative margin.
                EXPECT_TRUE(Same(gotAtan2, wantAtan2) ||
                            std::fabs(gotAtan2 - wantAtan2) <= 4e-16 * std::fabs(wantAtan2))
                    << "Atan2(" << y << ", " << x << ") = " << gotAtan2 << ", C: " << wantAtan2;
            }
            const double wantPow = std::pow(x, y), gotPow = exact::Pow(x, y);
            // C gives 1 for a base of 1 or an exponent of 0 even when the other argument is NaN,
            // so both are checked here. No margin is allowed: these results must match in their
            // bits, NaNs aside.
            const bool fixedPow = std::isnan(wantPow) || std::isinf(wantPow) || wantPow == 0.0 || x == 1.0 ||
                                  y == 0.0 || std::isinf(x) || std::isinf(y) || x == 0.0;
            if (fixedPow) {
                EXPECT_TRUE(Same(gotPow, wantPow))
                    << "Pow(" << x << ", " << y << ") = " << gotPow << ", C: " << wantPow;
            }
        }
}

TEST(ExactMath, KeepsTheIdentitiesTheCodeReliesOn) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pick(-100.0f, 100.0f);
    for (int i = 0; i < 20000; ++i) {
        const float x = pick(rng);
        // Compared in bits, so mirrored arguments must give mirrored results down to the last
        // place, not merely close ones.
        ASSERT_EQ(BitsOf(exact::Sin(-x)), BitsOf(-exact::Sin(x)));
        ASSERT_EQ(BitsOf(exact::Cos(-x)), BitsOf(exact::Cos(x)));
        ASSERT_EQ(BitsOf(exact::Atan(-x)), BitsOf(-exact::Atan(x)));
        float s, c;
        // The combined call must agree with the separate ones, so that code can switch between
        // them without changing a result.
        exact::SinCos(x, s, c);
        ASSERT_EQ(BitsOf(s), BitsOf(exact::Sin(x)));
        ASSERT_EQ(BitsOf(c), BitsOf(exact::Cos(x)));
    }
    // Covers the exponent of each power of two a double can hold, from the smallest subnormal
    // 2^-1074 to 2^1023. These powers are exact, so no rounding error is accepted.
    for (int n = -1074; n <= 1023; ++n) {
        ASSERT_EQ(exact::Exp2(static_cast<double>(n)), std::ldexp(1.0, n)) << n;
        ASSERT_EQ(exact::Pow(2.0, static_cast<double>(n)), std::ldexp(1.0, n)) << n;
        ASSERT_EQ(exact::Log2(std::ldexp(1.0, n)), static_cast<double>(n)) << n;
    }
    EXPECT_EQ(exact::Sin(0.0f), 0.0f);
    EXPECT_EQ(exact::Cos(0.0f), 1.0f);
    EXPECT_EQ(exact::Log(1.0), 0.0);
    EXPECT_EQ(exact::Exp(0.0), 1.0);
    // A negative base works with a whole exponent and gives NaN with a fractional one, which is
    // why the cube root of -27 needs its own function.
    EXPECT_EQ(exact::Pow(-2.0, 3.0), -8.0);
    EXPECT_TRUE(std::isnan(exact::Pow(-2.0, 0.5)));
    EXPECT_EQ(exact::Cbrt(-27.0), -3.0);
}
