#include "engine/math/ExactMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The constants are exact values rounded to double (or split into parts of fewer bits so that
// their products with small integers are exact), from tools/exact_math_constants.py. The
// polynomials (Taylor series cut where the next term is below 2^-56 of the result on the
// reduced range; for sine and cosine, a shorter fit through the Chebyshev points) are evaluated
// by Horner's rule from the smallest term.

namespace engine::exact {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// pi/2 in three parts: the first two of 33 bits, so k times each is exact for |k| < 2^20.
constexpr double kPio2_1 = 0x1.921fb544p+0;
constexpr double kPio2_2 = 0x1.0b4611a6p-34;
constexpr double kPio2_3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;
constexpr double kPio4 = 0x1.921fb54442d18p-1;
// ln 2 with 42 bits (n * kLn2Hi is exact for |n| < 2^11) and the rest.
constexpr double kLn2Hi = 0x1.62e42fefa38p-1;
constexpr double kLn2Lo = 0x1.ef35793c7673p-45;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLog2e = 0x1.71547652b82fep+0;

// The bits of 2/pi after the point, 32 to a word, for reducing large arguments.
constexpr std::uint32_t kTwoOverPiBits[40] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
};

std::uint64_t Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}
double FromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}
bool IsNaN(double x) { return x != x; }
double Abs(double x) { return FromBits(Bits(x) & ~(std::uint64_t{1} << 63)); }
double CopySign(double magnitude, double sign) {
    return FromBits((Bits(magnitude) & ~(std::uint64_t{1} << 63)) | (Bits(sign) & (std::uint64_t{1} << 63)));
}
// The nearest whole number, ties to even, for |x| < 2^51.
double RoundToInt(double x) {
    constexpr double kShift = 0x1.8p52;
    return (x + kShift) - kShift;
}
// 2^n for -1022 <= n <= 1023.
double Pow2(int n) { return FromBits(static_cast<std::uint64_t>(n + 1023) << 52); }
// x * 2^n, one rounding at most (only into the subnormals).
double Scale(double x, int n) {
    if (n > 1023) {
        x *= Pow2(1023);
        n -= 1023;
        if (n > 1023) n = 1023;  // the result is infinite either way
    } else if (n < -1022) {
        x *= Pow2(-1022 + 53);  // stays normal: the product below is the one rounding
        n += 1022 - 53;
        if (n < -1022) {
            x *= Pow2(-1022);
            n += 1022;
            if (n < -1022) n = -1022;  // zero either way
        }
    }
    return x * Pow2(n);
}

// sin r and cos r for |r| <= pi/4: polynomials in z = r^2 through the Chebyshev points of the
// range (tools/exact_math_constants.py), within 2^-55 and 2^-59 of the result.
double SinKernel(double r) {
    // sin r = r + r z p(z)
    const double z = r * r;
    double p = 0x1.5e0b05bff20f2p-33;
    p = -0x1.ae600aca92c64p-26 + z * p;
    p = 0x1.71de379654304p-19 + z * p;
    p = -0x1.a01a019e83816p-13 + z * p;
    p = 0x1.1111111110bb2p-7 + z * p;
    p = -0x1.5555555555555p-3 + z * p;
    return r + (r * z) * p;
}
double CosKernel(double r) {
    // cos r = 1 - z/2 + z^2 q(z)
    const double z = r * r;
    double q = -0x1.907d8f29fe831p-37;
    q = 0x1.1eeb68cd22f56p-29 + z * q;
    q = -0x1.27e4fa17bf139p-22 + z * q;
    q = 0x1.a01a019f4e9b4p-16 + z * q;
    q = -0x1.6c16c16c16967p-10 + z * q;
    q = 0x1.5555555555555p-5 + z * q;
    return (1.0 - 0.5 * z) + (z * z) * q;
}

// Far arguments: x * 2/pi from enough bits of 2/pi around x's exponent (Payne and Hanek).
// Returns the quarter turns modulo 4 and r = x - k * pi/2 in [-pi/4, pi/4].
int ReduceFar(double x, double& r) {
    const std::uint64_t bits = Bits(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;  // |x| = m * 2^e, e >= -32 here
    // Words whose every product with m is a multiple of 4 (whole turns) are left out.
    const int j0 = e >= 34 ? (e - 34) / 32 + 1 : 0;
    // The 8 words from j0, least significant first.
    std::uint32_t w[8];
    for (int i = 0; i < 8; ++i) w[i] = kTwoOverPiBits[j0 + 7 - i];
    // p = m * w, 10 limbs.
    std::uint32_t p[10] = {};
    const std::uint32_t mPart[2] = {static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(m >> 32)};
    for (int a = 0; a < 2; ++a) {
        std::uint64_t carry = 0;
        for (int b = 0; b < 8; ++b) {
            const std::uint64_t t = static_cast<std::uint64_t>(mPart[a]) * w[b] + p[a + b] + carry;
            p[a + b] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[a + 8] = static_cast<std::uint32_t>(carry);
    }
    // x * 2/pi = p * 2^-f (mod 4).
    const int f = 32 * (j0 + 8) - e;
    auto bit = [&](int i) -> unsigned { return i < 0 || i >= 320 ? 0u : (p[i / 32] >> (i % 32)) & 1u; };
    int quarters = static_cast<int>(bit(f) | (bit(f + 1) << 1));
    // The fraction's magnitude: past one half, the next quarter is nearer and the remainder
    // negative, 1 - fraction (the complement of its bits, short of one unit of 2^-f: nothing
    // at these widths).
    const bool upper = bit(f - 1) != 0;
    auto fractionBit = [&](int at) { return at < 0 ? 0u : bit(at) ^ (upper ? 1u : 0u); };
    int top = f - 1;
    while (top > f - 200 && fractionBit(top) == 0) --top;
    std::uint64_t word = 0;
    for (int i = 0; i < 64; ++i) word = (word << 1) | fractionBit(top - i);
    // The word's weight: its top bit is 2^(top - f).
    double magnitude = static_cast<double>(word) * Scale(1.0, top - f - 63);
    if (upper) quarters = (quarters + 1) & 3;
    const double turns = upper ? -magnitude : magnitude;  // in quarter turns, |turns| <= 1/2
    r = turns * kPio2Hi + turns * kPio2Lo;
    const bool negative = (bits >> 63) != 0;
    if (negative) {
        r = -r;
        quarters = (4 - quarters) & 3;
    }
    return quarters;
}

// x = k * pi/2 + r with |r| <= about pi/4; returns k modulo 4.
int Reduce(double x, double& r) {
    if (Abs(x) <= kPio4) {
        r = x;
        return 0;
    }
    if (Abs(x) < 0x1p20) {
        const double k = RoundToInt(x * kTwoOverPi);
        r = ((x - k * kPio2_1) - k * kPio2_2) - k * kPio2_3;
        return static_cast<int>(static_cast<std::int64_t>(k) & 3);
    }
    return ReduceFar(x, r);
}

// atan x for 0 <= x <= 1: atan c + atan((x - c) / (1 + x c)) with c the nearest eighth.
double AtanKernel(double x) {
    static constexpr double kHi[9] = {
        0.0,
        0x1.fd5ba9aac2f6ep-4,
        0x1.f5b75f92c80ddp-3,
        0x1.6f61941e4def1p-2,
        0x1.dac670561bb4fp-2,
        0x1.1e00babdefeb4p-1,
        0x1.4978fa3269ee1p-1,
        0x1.700a7c5784634p-1,
        0x1.921fb54442d18p-1,
    };
    static constexpr double kLo[9] = {
        0.0,
        -0x1.cd37686760c17p-59,
        0x1.8ab6e3cf7afbdp-57,
        -0x1.c63aae6f6e918p-56,
        0x1.a2b7f222f65e2p-56,
        -0x1.928df287a668fp-58,
        0x1.2419a87f2a458p-56,
        -0x1.8c34d25aadef6p-56,
        0x1.1a62633145c07p-55,
    };
    const int i = static_cast<int>(x * 8.0 + 0.5);
    const double c = static_cast<double>(i) * 0.125;
    const double u = (x - c) / (1.0 + x * c);  // |u| <= 1/16
    const double z = u * u;
    double p = 0x1.3b13b13b13b14p-4;  // 1/13
    p = -0x1.745d1745d1746p-4 + z * p;
    p = 0x1.c71c71c71c71cp-4 + z * p;
    p = -0x1.2492492492492p-3 + z * p;
    p = 0x1.999999999999ap-3 + z * p;
    p = -0x1.5555555555555p-2 + z * p;  // -1/3
    return kHi[i] + (kLo[i] + (u + (u * z) * p));
}

// log m for sqrt(1/2) <= m <= sqrt(2): 2 atanh(s), s = (m - 1) / (m + 1).
double LogKernel(double m) {
    const double s = (m - 1.0) / (m + 1.0);  // |s| <= 0.1716
    const double z = s * s;
    double p = 0x1.642c8590b2164p-5;  // 1/23
    p = 0x1.8618618618618p-5 + z * p;
    p = 0x1.af286bca1af28p-5 + z * p;
    p = 0x1.e1e1e1e1e1e1ep-5 + z * p;
    p = 0x1.1111111111111p-4 + z * p;
    p = 0x1.3b13b13b13b14p-4 + z * p;
    p = 0x1.745d1745d1746p-4 + z * p;
    p = 0x1.c71c71c71c71cp-4 + z * p;
    p = 0x1.2492492492492p-3 + z * p;
    p = 0x1.999999999999ap-3 + z * p;
    p = 0x1.5555555555555p-2 + z * p;  // 1/3
    return 2.0 * s + (2.0 * s * z) * p;
}

// x = 2^e * m with sqrt(1/2) <= m <= sqrt(2), for finite x > 0.
double Split(double x, int& e) {
    std::uint64_t b = Bits(x);
    int shift = 0;
    if ((b >> 52) == 0) {  // subnormal: make it normal first
        b = Bits(x * 0x1p54);
        shift = 54;
    }
    e = static_cast<int>(b >> 52) - 1023 - shift;
    double m = FromBits((b & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52));  // [1, 2)
    if (m > 0x1.6a09e667f3bcdp+0) {                                                           // sqrt(2)
        m *= 0.5;
        ++e;
    }
    return m;
}

// e^r for |r| <= 0.35.
double ExpKernel(double r) {
    double p = 0x1.ae7f3e733b81fp-41;  // 1/15!
    p = 0x1.93974a8c07c9dp-37 + r * p;
    p = 0x1.6124613a86d09p-33 + r * p;
    p = 0x1.1eed8eff8d898p-29 + r * p;
    p = 0x1.ae64567f544e4p-26 + r * p;
    p = 0x1.27e4fb7789f5cp-22 + r * p;
    p = 0x1.71de3a556c734p-19 + r * p;
    p = 0x1.a01a01a01a01ap-16 + r * p;
    p = 0x1.a01a01a01a01ap-13 + r * p;
    p = 0x1.6c16c16c16c17p-10 + r * p;
    p = 0x1.1111111111111p-7 + r * p;
    p = 0x1.5555555555555p-5 + r * p;
    p = 0x1.5555555555555p-3 + r * p;
    p = 0.5 + r * p;
    return 1.0 + (r + (r * r) * p);
}

bool IsInteger(double y) { return Abs(y) >= 0x1p52 || RoundToInt(y) == y; }
bool IsOddInteger(double y) {
    if (Abs(y) >= 0x1p53 || RoundToInt(y) != y) return false;
    return (static_cast<std::int64_t>(y) & 1) != 0;
}

}  // namespace

void SinCos(double x, double& s, double& c) {
    if (x == 0.0) {  // what the kernels give, without them: rotations about one axis are common
        s = x;
        c = 1.0;
        return;
    }
    if (IsNaN(x) || Abs(x) == kInf) {
        s = c = kNaN;
        return;
    }
    double r;
    const int k = Reduce(x, r);
    const double sr = SinKernel(r), cr = CosKernel(r);
    switch (k) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
    }
}

double Sin(double x) {
    if (x == 0.0) return x;  // keeps the sign of a zero
    if (IsNaN(x) || Abs(x) == kInf) return kNaN;
    double r;
    switch (Reduce(x, r)) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double Cos(double x) {
    if (IsNaN(x) || Abs(x) == kInf) return kNaN;
    double r;
    switch (Reduce(x, r)) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double Tan(double x) {
    if (x == 0.0) return x;
    if (IsNaN(x) || Abs(x) == kInf) return kNaN;
    double r;
    const int k = Reduce(x, r);
    const double s = SinKernel(r), c = CosKernel(r);
    return (k & 1) == 0 ? s / c : -c / s;
}

double Atan(double x) {
    if (IsNaN(x)) return x;
    const double a = Abs(x);
    double v;
    if (a <= 1.0)
        v = AtanKernel(a);
    else
        v = kPio2Hi - (AtanKernel(1.0 / a) - kPio2Lo);
    return CopySign(v, x);
}

double Atan2(double y, double x) {
    if (IsNaN(x) || IsNaN(y)) return x + y;
    const double ax = Abs(x), ay = Abs(y);
    const bool left = (Bits(x) >> 63) != 0;  // x < 0 or x is -0
    double v;
    if (ay == 0.0) {
        v = left ? kPiHi : 0.0;
    } else if (ax == 0.0) {
        v = kPio2Hi;
    } else if (ax == kInf) {
        v = ay == kInf ? (left ? 3.0 * kPio4 : kPio4) : (left ? kPiHi : 0.0);
    } else if (ay == kInf) {
        v = kPio2Hi;
    } else {
        double a;
        if (ay <= ax)
            a = AtanKernel(ay / ax);
        else
            a = kPio2Hi - (AtanKernel(ax / ay) - kPio2Lo);
        v = left ? kPiHi - (a - kPiLo) : a;
    }
    return CopySign(v, y);
}

double Asin(double x) {
    if (IsNaN(x)) return x;
    const double a = Abs(x);
    if (a > 1.0) return kNaN;
    return CopySign(Atan2(a, std::sqrt((1.0 - a) * (1.0 + a))), x);
}

double Acos(double x) {
    if (IsNaN(x)) return x;
    if (Abs(x) > 1.0) return kNaN;
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
    if (IsNaN(x)) return x;
    if (x > 709.79) return kInf;
    if (x < -745.2) return 0.0;
    const double n = RoundToInt(x * kLog2e);
    const double r = (x - n * kLn2Hi) - n * kLn2Lo;
    return Scale(ExpKernel(r), static_cast<int>(n));
}

double Exp2(double x) {
    if (IsNaN(x)) return x;
    if (x >= 1024.0) return kInf;
    if (x < -1080.0) return 0.0;
    const double n = RoundToInt(x);
    const double f = x - n;  // exact, |f| <= 1/2
    return Scale(ExpKernel(f * kLn2), static_cast<int>(n));
}

double Log(double x) {
    if (IsNaN(x)) return x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInf;
    if (x == kInf) return x;
    int e;
    const double m = Split(x, e);
    const double de = static_cast<double>(e);
    return de * kLn2Hi + (de * kLn2Lo + LogKernel(m));
}

double Log2(double x) {
    if (IsNaN(x)) return x;
    if (x < 0.0) return kNaN;
    if (x == 0.0) return -kInf;
    if (x == kInf) return x;
    int e;
    const double m = Split(x, e);
    return static_cast<double>(e) + LogKernel(m) * kLog2e;
}

double Pow(double x, double y) {
    if (y == 0.0 || x == 1.0) return 1.0;
    if (IsNaN(x) || IsNaN(y)) return x + y;
    const double ax = Abs(x), ay = Abs(y);
    const bool negative = (Bits(x) >> 63) != 0;
    if (ay == kInf) {
        if (ax == 1.0) return 1.0;
        return (ax < 1.0) == (y < 0.0) ? kInf : 0.0;
    }
    const bool odd = IsOddInteger(y);
    if (ax == 0.0 || ax == kInf) {
        // 0^y and inf^y: zero or infinity, signed when x is negative and y an odd integer.
        const bool big = (ax == 0.0) == (y < 0.0);
        const double v = big ? kInf : 0.0;
        return negative && odd ? -v : v;
    }
    if (negative && !IsInteger(y)) return kNaN;
    const double v = Exp2(y * Log2(ax));
    return negative && odd ? -v : v;
}

double Cbrt(double x) {
    if (IsNaN(x) || x == 0.0 || Abs(x) == kInf) return x;
    int e;
    double m = Split(Abs(x), e);  // |x| = 2^e * m
    // |x| = 2^(3q) * m with m from sqrt(1/2) to 4 sqrt(2).
    int rest = e % 3;
    if (rest < 0) rest += 3;
    m *= static_cast<double>(1 << rest);
    const int q = (e - rest) / 3;
    // Newton's steps from a line through the range (within 6%); each doubles the correct bits.
    double y = 0.7 + 0.2 * m;
    for (int i = 0; i < 6; ++i) y = y - (y * y * y - m) / (3.0 * y * y);
    return CopySign(Scale(y, q), x);
}

double Hypot(double x, double y) {
    double a = Abs(x), b = Abs(y);
    if (a == kInf || b == kInf) return kInf;
    if (IsNaN(a) || IsNaN(b)) return a + b;
    if (a < b) {
        const double t = a;
        a = b;
        b = t;
    }
    if (b == 0.0) return a;
    // Scaled by a power of two (exact) where the squares would overflow or lose their bits.
    int scale = 0;
    if (a > 0x1p500) {
        a *= 0x1p-600, b *= 0x1p-600;
        scale = 600;
    } else if (b < 0x1p-500) {
        a *= 0x1p600, b *= 0x1p600;
        scale = -600;
    }
    return Scale(std::sqrt(a * a + b * b), scale);
}

}  // namespace engine::exact
