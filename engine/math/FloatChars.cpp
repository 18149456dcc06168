#include "engine/math/FloatChars.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Every conversion here is exact integer arithmetic on the binary value (Steele and White's
// free-format digits for the shortest form, long division for reading), so its result depends
// on no floating-point unit, rounding mode or library. Numbers of everyday size take a few
// limbs; only values near the ends of the exponent range take the long paths.

namespace engine {

namespace {

// An unsigned integer of up to kCap 32-bit limbs, least significant first.
class Big {
public:
    // Enough for reading: 800 kept digits over 10^1126 shifted by the mantissa's bits, below
    // 3,800 bits. Writing needs less than 1,200.
    static constexpr int kCap = 128;

    Big() = default;
    explicit Big(std::uint64_t v) { Set(v); }
    // Only the limbs in use are copied: most numbers take a few of the kCap.
    Big(const Big& o) : n_(o.n_) { std::memcpy(w_, o.w_, sizeof(std::uint32_t) * static_cast<std::size_t>(n_)); }
    Big& operator=(const Big& o) {
        n_ = o.n_;
        std::memcpy(w_, o.w_, sizeof(std::uint32_t) * static_cast<std::size_t>(n_));
        return *this;
    }

    void Set(std::uint64_t v) {
        n_ = 0;
        while (v != 0) {
            w_[n_++] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
    }
    bool IsZero() const { return n_ == 0; }
    int BitLength() const { return n_ == 0 ? 0 : 32 * (n_ - 1) + (32 - std::countl_zero(w_[n_ - 1])); }

    void MulSmall(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (int i = 0; i < n_; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(w_[i]) * m + carry;
            w_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) Push(static_cast<std::uint32_t>(carry));
    }
    void AddSmall(std::uint32_t a) {
        std::uint64_t carry = a;
        for (int i = 0; i < n_ && carry != 0; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(w_[i]) + carry;
            w_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) Push(static_cast<std::uint32_t>(carry));
    }
    void MulPow10(int k) {
        // 10^k = 5^k * 2^k; 5^13 is the largest power of five in 32 bits.
        int five = k;
        while (five >= 13) {
            MulSmall(1220703125u);
            five -= 13;
        }
        static constexpr std::uint32_t kPow5[13] = {1,     5,      25,      125,     625,      3125,     15625,
                                                    78125, 390625, 1953125, 9765625, 48828125, 244140625};
        if (five > 0) MulSmall(kPow5[five]);
        ShiftLeft(k);
    }
    void ShiftLeft(int bits) {
        if (n_ == 0 || bits == 0) return;
        const int limbs = bits / 32;
        const int rest = bits % 32;
        Grow(n_ + limbs + 1);
        w_[n_ + limbs] = 0;
        if (rest == 0) {
            for (int i = n_ - 1; i >= 0; --i) w_[i + limbs] = w_[i];
        } else {
            for (int i = n_ - 1; i >= 0; --i) {
                w_[i + limbs + 1] |= w_[i] >> (32 - rest);
                w_[i + limbs] = w_[i] << rest;
            }
        }
        for (int i = 0; i < limbs; ++i) w_[i] = 0;
        n_ += limbs + 1;
        Trim();
    }
    void ShiftRight1() {
        for (int i = 0; i < n_; ++i) w_[i] = (w_[i] >> 1) | (i + 1 < n_ ? w_[i + 1] << 31 : 0u);
        Trim();
    }
    // *this += b.
    void Add(const Big& b) {
        const int m = std::max(n_, b.n_);
        Grow(m);
        for (int i = n_; i < m; ++i) w_[i] = 0;
        n_ = m;
        std::uint64_t carry = 0;
        for (int i = 0; i < m; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(w_[i]) + (i < b.n_ ? b.w_[i] : 0u) + carry;
            w_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) Push(static_cast<std::uint32_t>(carry));
    }
    // *this -= b; *this >= b.
    void Sub(const Big& b) {
        std::int64_t borrow = 0;
        for (int i = 0; i < n_; ++i) {
            std::int64_t t = static_cast<std::int64_t>(w_[i]) - (i < b.n_ ? b.w_[i] : 0u) - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0) t += std::int64_t{1} << 32;
            w_[i] = static_cast<std::uint32_t>(t);
        }
        Trim();
    }
    static int Compare(const Big& a, const Big& b) {
        if (a.n_ != b.n_) return a.n_ < b.n_ ? -1 : 1;
        for (int i = a.n_ - 1; i >= 0; --i)
            if (a.w_[i] != b.w_[i]) return a.w_[i] < b.w_[i] ? -1 : 1;
        return 0;
    }
    // Compares a + b with c.
    static int CompareSum(const Big& a, const Big& b, const Big& c) {
        const int n = std::max(a.n_, b.n_);
        if (n + 1 < c.n_) return -1;
        if (n > c.n_) return 1;
        // Limb by limb from the top, carrying what the lower limbs of a + b add: the sum's limb i
        // is a_i + b_i + carry(i - 1), and the carry is known only from below, so compute the
        // low limbs of the sum first.
        std::uint32_t sum[kCap + 1];
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t t =
                static_cast<std::uint64_t>(i < a.n_ ? a.w_[i] : 0u) + (i < b.n_ ? b.w_[i] : 0u) + carry;
            sum[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        int len = n;
        if (carry != 0) sum[len++] = static_cast<std::uint32_t>(carry);
        while (len > 0 && sum[len - 1] == 0) --len;
        if (len != c.n_) return len < c.n_ ? -1 : 1;
        for (int i = len - 1; i >= 0; --i)
            if (sum[i] != c.w_[i]) return sum[i] < c.w_[i] ? -1 : 1;
        return 0;
    }
    // *this = *this mod d and the quotient, which must be below 10.
    int DivDigit(const Big& d) {
        // A guess from the top bits (never above the quotient, at most one below), then the rest
        // by subtraction.
        const int shift = std::max(d.BitLength() - 32, 0);
        const std::uint64_t top = d.Bits64(shift) + 1;
        int q = static_cast<int>(Bits64(shift) / top);
        if (q > 0) SubMul(d, static_cast<std::uint32_t>(q));
        while (Compare(*this, d) >= 0) {
            Sub(d);
            ++q;
        }
        return q;
    }
    // *this -= d * m; the result is not negative.
    void SubMul(const Big& d, std::uint32_t m) {
        std::uint64_t carry = 0;
        std::uint32_t borrow = 0;
        for (int i = 0; i < n_; ++i) {
            const std::uint64_t prod = (i < d.n_ ? static_cast<std::uint64_t>(d.w_[i]) * m : 0u) + carry;
            carry = prod >> 32;
            const std::uint64_t t = static_cast<std::uint64_t>(w_[i]) - static_cast<std::uint32_t>(prod) - borrow;
            w_[i] = static_cast<std::uint32_t>(t);
            borrow = (t >> 32) != 0 ? 1u : 0u;
        }
        Trim();
    }
    // The 64 bits from bit `from` up (the higher ones dropped).
    std::uint64_t Bits64(int from) const {
        const int limb = from / 32;
        const int rest = from % 32;
        std::uint64_t v = 0;
        for (int i = 2; i >= 0; --i) {
            const int at = limb + i;
            if (at >= n_) continue;
            const std::uint64_t word = w_[at];
            if (i == 2)
                v |= rest == 0 ? 0 : word << (64 - rest);
            else
                v |= (word << (32 * i)) >> rest;
        }
        return v;
    }
    // The low 64 bits.
    std::uint64_t Low64() const {
        std::uint64_t v = 0;
        if (n_ > 0) v = w_[0];
        if (n_ > 1) v |= static_cast<std::uint64_t>(w_[1]) << 32;
        return v;
    }
    // The bits from `from` up (at most 64 of them) and whether any bit below `from` is set.
    std::uint64_t BitsFrom(int from, bool& lowerSet) const {
        lowerSet = false;
        const int limb = from / 32;
        const int rest = from % 32;
        for (int i = 0; i < std::min(limb, n_) && !lowerSet; ++i) lowerSet = w_[i] != 0;
        if (limb < n_ && rest != 0 && (w_[limb] & ((1u << rest) - 1u)) != 0) lowerSet = true;
        std::uint64_t v = 0;
        for (int i = 2; i >= 0; --i) {
            const int at = limb + i;
            const std::uint64_t word = at < n_ ? w_[at] : 0u;
            if (i == 2) {
                v = rest == 0 ? 0 : word << (64 - rest);
            } else {
                v |= rest == 0 ? word << (32 * i) : (word << (32 * i)) >> rest;
            }
        }
        return v;
    }

private:
    void Push(std::uint32_t limb) {
        Grow(n_ + 1);
        w_[n_++] = limb;
    }
    static void Grow(int limbs) {
        // The sizes above are bounds of the arithmetic, not of the input: a larger one is a fault
        // here, and stopping beats writing past the array.
        if (limbs > kCap) __builtin_trap();
    }
    void Trim() {
        while (n_ > 0 && w_[n_ - 1] == 0) --n_;
    }

    std::uint32_t w_[kCap];
    int n_ = 0;
};

// The layout of an IEEE binary format.
struct Binary64 {
    using Bits = std::uint64_t;
    static constexpr int kMantissa = 53;  // bits, the hidden one included
    static constexpr int kExponentBits = 11;
    static constexpr int kBias = 1023;
    static constexpr int kMinLsb = -1074;  // the weight of the least subnormal
    static constexpr int kMaxExponent = 1023;
    static constexpr int kDecimalMax = 310;   // 10^309 > the largest value
    static constexpr int kDecimalMin = -325;  // 10^-325 < half the least subnormal
};
struct Binary32 {
    using Bits = std::uint32_t;
    static constexpr int kMantissa = 24;
    static constexpr int kExponentBits = 8;
    static constexpr int kBias = 127;
    static constexpr int kMinLsb = -149;
    static constexpr int kMaxExponent = 127;
    static constexpr int kDecimalMax = 40;
    static constexpr int kDecimalMin = -46;
};
template <class F>
struct Layout;
template <>
struct Layout<double> : Binary64 {};
template <>
struct Layout<float> : Binary32 {};

// v = f * 2^e for a finite v; `closer` when the gap below v is half the gap above it (a power of
// two that is not the least normal).
template <class F>
struct Unpacked {
    std::uint64_t f = 0;
    int e = 0;
    bool negative = false;
    bool closer = false;
    bool isZero = false;
    bool isNan = false;
    bool isInf = false;
};

template <class F>
Unpacked<F> Unpack(F v) {
    using L = Layout<F>;
    typename L::Bits bits;
    std::memcpy(&bits, &v, sizeof bits);
    constexpr int kFracBits = L::kMantissa - 1;
    constexpr int kTotal = static_cast<int>(sizeof(bits) * 8);
    Unpacked<F> u;
    u.negative = (bits >> (kTotal - 1)) != 0;
    const auto frac = static_cast<std::uint64_t>(bits & ((typename L::Bits{1} << kFracBits) - 1));
    const int biased = static_cast<int>((bits >> kFracBits) & ((1u << L::kExponentBits) - 1));
    if (biased == (1 << L::kExponentBits) - 1) {
        u.isNan = frac != 0;
        u.isInf = frac == 0;
        return u;
    }
    if (biased == 0) {
        u.isZero = frac == 0;
        u.f = frac;
        u.e = L::kMinLsb;
    } else {
        u.f = frac | (std::uint64_t{1} << kFracBits);
        u.e = biased - L::kBias - kFracBits;
        u.closer = frac == 0 && biased > 1;
    }
    return u;
}

// floor(x * log10(2)) - 1 for |x| < 1200: never above floor(log10(2^x)), which is what a starting
// guess for the decimal exponent needs (the loops that follow only raise it).
int Log10Pow2Below(int x) {
    // 78913 / 2^18 is log10(2) to within 8e-7.
    const int approx = static_cast<int>((static_cast<std::int64_t>(x) * 78913) >> 18);
    return approx - 1;
}

// Decimal digits: the value is 0.d[0] d[1] ... d[n-1] * 10^k.
struct Digits {
    char d[1400];  // 309 whole places and 1,075 after the point hold any double exactly
    int n = 0;
    int k = 0;
};

// The shortest digits that read back as u (Steele and White, as Burger and Dybvig give it): r/s
// is the value, (r - mMinus)/s and (r + mPlus)/s the ends of the interval that rounds to it, both
// included when f is even (reading rounds ties to even).
template <class F>
void ShortestDigits(const Unpacked<F>& u, Digits& out) {
    Big r, s, mPlus, mMinus;
    r.Set(u.f);
    mPlus.Set(1);
    mMinus.Set(1);
    s.Set(1);
    if (u.e >= 0) {
        r.ShiftLeft(u.e + (u.closer ? 2 : 1));
        s.ShiftLeft(u.closer ? 2 : 1);
        mPlus.ShiftLeft(u.e + (u.closer ? 1 : 0));
        mMinus.ShiftLeft(u.e);
    } else {
        r.ShiftLeft(u.closer ? 2 : 1);
        s.ShiftLeft(-u.e + (u.closer ? 2 : 1));
        if (u.closer) mPlus.ShiftLeft(1);
    }
    const bool inclusive = (u.f & 1u) == 0;
    const int bits = std::bit_width(u.f) - 1 + u.e;  // 2^bits <= v
    int k = Log10Pow2Below(bits) + 1;                // k <= the exponent of the first digit
    if (k >= 0) {
        s.MulPow10(k);
    } else {
        r.MulPow10(-k);
        mPlus.MulPow10(-k);
        mMinus.MulPow10(-k);
    }
    // Raise k until the top of the interval is below 10^k.
    for (;;) {
        const int c = Big::CompareSum(r, mPlus, s);
        if (inclusive ? c < 0 : c <= 0) break;
        s.MulSmall(10);
        ++k;
    }
    out.n = 0;
    out.k = k;
    // The gaps are the same unless v is a power of two.
    const Big& minus = u.closer ? mMinus : mPlus;
    for (;;) {
        r.MulSmall(10);
        mPlus.MulSmall(10);
        if (u.closer) mMinus.MulSmall(10);
        int digit = r.DivDigit(s);
        const int low = Big::Compare(r, minus);
        const int high = Big::CompareSum(r, mPlus, s);
        const bool lowOk = inclusive ? low <= 0 : low < 0;
        const bool highOk = inclusive ? high >= 0 : high > 0;
        if (!lowOk && !highOk) {
            out.d[out.n++] = static_cast<char>('0' + digit);
            continue;
        }
        if (lowOk && highOk) {
            // Both digit and digit + 1 read back: the closer one, ties to even.
            Big twice = r;
            twice.ShiftLeft(1);
            const int c = Big::Compare(twice, s);
            if (c > 0 || (c == 0 && (digit & 1) != 0)) ++digit;
        } else if (highOk) {
            ++digit;
        }
        out.d[out.n++] = static_cast<char>('0' + digit);
        break;
    }
}

// The exact value rounded half to even at the decimal place 10^lastPlace (0 the units, -3 the
// thousandths), or to `significant` digits when that is above 0. No digits (n == 0) is zero.
void RoundedDigits(std::uint64_t f, int e, int lastPlace, int significant, Digits& out) {
    Big r(f), s(1);
    if (e >= 0)
        r.ShiftLeft(e);
    else
        s.ShiftLeft(-e);
    int k = Log10Pow2Below(std::bit_width(f) - 1 + e) + 1;
    if (k >= 0)
        s.MulPow10(k);
    else
        r.MulPow10(-k);
    while (Big::Compare(r, s) >= 0) {  // until v < 10^k
        s.MulSmall(10);
        ++k;
    }
    out.n = 0;
    out.k = k;
    if (significant > 0) lastPlace = k - significant;
    // No double has a non-zero digit below 10^-1075: stopping there is exact.
    lastPlace = std::max(lastPlace, -1075);
    const int count = k - lastPlace;
    if (count < 0) return;  // below 10^(lastPlace - 1): rounds to zero
    for (int i = 0; i < count; ++i) {
        r.MulSmall(10);
        out.d[out.n++] = static_cast<char>('0' + r.DivDigit(s));
    }
    r.ShiftLeft(1);
    const int c = Big::Compare(r, s);
    const bool odd = out.n > 0 && ((out.d[out.n - 1] - '0') & 1) != 0;
    if (c > 0 || (c == 0 && odd)) {
        int i = out.n - 1;
        while (i >= 0 && out.d[i] == '9') out.d[i--] = '0';
        if (i >= 0) {
            ++out.d[i];
        } else {
            // 99.9 became 100.0: one more leading digit at the same last place.
            std::memmove(out.d + 1, out.d, static_cast<std::size_t>(out.n));
            out.d[0] = '1';
            ++out.n;
            ++out.k;
        }
    }
    // Leading zeros (of a value that rounded to zero or was below 10^(k-1) at first) go, and
    // so do trailing ones: the writers pad.
    int lead = 0;
    while (lead < out.n && out.d[lead] == '0') ++lead;
    if (lead == out.n) {
        out.n = 0;
        return;
    }
    if (lead > 0) {
        std::memmove(out.d, out.d + lead, static_cast<std::size_t>(out.n - lead));
        out.n -= lead;
        out.k -= lead;
    }
    while (out.n > 1 && out.d[out.n - 1] == '0') --out.n;
}

// Text built from the front, failing when it would pass `last`.
class Writer {
public:
    Writer(char* first, char* last) : p_(first), last_(last) {}
    void Put(char c) {
        if (p_ < last_)
            *p_++ = c;
        else
            full_ = true;
    }
    void Put(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) Put(s[i]);
    }
    void Zeros(int n) {
        for (int i = 0; i < n; ++i) Put('0');
    }
    void Exponent(int x) {
        Put('e');
        Put(x < 0 ? '-' : '+');
        const int a = x < 0 ? -x : x;
        if (a >= 100) Put(static_cast<char>('0' + a / 100));
        Put(static_cast<char>('0' + a / 10 % 10));
        Put(static_cast<char>('0' + a % 10));
    }
    std::to_chars_result Result() const {
        if (full_) return {last_, std::errc::value_too_large};
        return {p_, std::errc()};
    }

private:
    char* p_;
    char* last_;
    bool full_ = false;
};

// d.ddde+XX from digits (value 0.ddd * 10^k), `minFraction` digits after the point at least.
void WriteScientific(Writer& w, const Digits& d, int minFraction) {
    if (d.n == 0) {
        w.Put('0');
        if (minFraction > 0) {
            w.Put('.');
            w.Zeros(minFraction);
        }
        w.Exponent(0);
        return;
    }
    w.Put(d.d[0]);
    const int fraction = std::max(d.n - 1, minFraction);
    if (fraction > 0) {
        w.Put('.');
        w.Put(d.d + 1, static_cast<std::size_t>(d.n - 1));
        w.Zeros(fraction - (d.n - 1));
    }
    w.Exponent(d.k - 1);
}

// Digits (value 0.ddd * 10^k) in fixed form with `fraction` digits after the point (at least
// those the digits need).
void WriteFixed(Writer& w, const Digits& d, int fraction) {
    if (d.n == 0 || d.k <= 0) {
        w.Put('0');
        const int need = d.n == 0 ? 0 : -d.k + d.n;
        const int places = std::max(need, fraction);
        if (places > 0) {
            w.Put('.');
            const int lead = d.n == 0 ? places : -d.k;
            w.Zeros(lead);
            if (d.n > 0) w.Put(d.d, static_cast<std::size_t>(d.n));
            w.Zeros(places - lead - d.n);
        }
        return;
    }
    if (d.n <= d.k) {
        w.Put(d.d, static_cast<std::size_t>(d.n));
        w.Zeros(d.k - d.n);
        if (fraction > 0) {
            w.Put('.');
            w.Zeros(fraction);
        }
        return;
    }
    w.Put(d.d, static_cast<std::size_t>(d.k));
    w.Put('.');
    w.Put(d.d + d.k, static_cast<std::size_t>(d.n - d.k));
    w.Zeros(fraction - (d.n - d.k));
}

template <class F>
bool WriteSpecial(Writer& w, const Unpacked<F>& u, bool scientificZero) {
    if (u.negative) w.Put('-');
    if (u.isNan) {
        w.Put("nan", 3);
        return true;
    }
    if (u.isInf) {
        w.Put("inf", 3);
        return true;
    }
    if (u.isZero) {
        w.Put('0');
        if (scientificZero) w.Put("e+00", 4);
        return true;
    }
    return false;
}

enum class Shape { Plain, Fixed, Scientific };

template <class F>
std::to_chars_result Shortest(char* first, char* last, F v, Shape shape) {
    Writer w(first, last);
    const Unpacked<F> u = Unpack(v);
    if (WriteSpecial(w, u, shape == Shape::Scientific)) return w.Result();
    Digits d;
    ShortestDigits(u, d);
    const int x = d.k - 1;  // the scientific exponent
    if (shape == Shape::Plain) {
        const int sciLength = d.n + (d.n > 1 ? 1 : 0) + (x <= -100 || x >= 100 ? 5 : 4);
        int fixedLength;
        if (x < 0)
            fixedLength = 2 + (-x - 1) + d.n;
        else if (d.n <= x + 1)
            fixedLength = x + 1;
        else
            fixedLength = d.n + 1;
        shape = fixedLength <= sciLength ? Shape::Fixed : Shape::Scientific;
    }
    if (shape == Shape::Scientific) {
        WriteScientific(w, d, 0);
        return w.Result();
    }
    if (d.n < d.k) {
        // A whole number with more places than digits: every form of it has as many characters,
        // so the closest is the one, and that is the exact value.
        Digits exact;
        RoundedDigits(u.f, u.e, 0, 0, exact);
        WriteFixed(w, exact, 0);
    } else {
        WriteFixed(w, d, 0);
    }
    return w.Result();
}

// Reading ----------------------------------------------------------------------------------

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word != '\0'; ++word, ++p)
        if (p == last || Lower(*p) != *word) return false;
    return true;
}

// A decimal number as read: the significant digits (leading zeros dropped, at most kKeep of them
// and a 1 for any non-zero digit after those) and the power of ten of the last one.
struct Decimal {
    static constexpr int kKeep = 780;  // the halfway points of doubles have at most 767 digits
    char d[kKeep + 1];
    int n = 0;
    long long exp10 = 0;  // value = d[0..n) * 10^exp10
};

// Rounds (q + a bit below when `sticky`) * 2^b to F. Sets `outOfRange` when it overflows or
// rounds to zero.
template <class F>
F RoundToBinary(std::uint64_t q, bool sticky, int b, bool& outOfRange) {
    using L = Layout<F>;
    outOfRange = false;
    const int len = std::bit_width(q);
    const int top = len - 1 + b;  // 2^top <= value
    int lsb = std::max(top - (L::kMantissa - 1), L::kMinLsb);
    const int shift = lsb - b;
    std::uint64_t m;
    if (shift <= 0) {
        m = q << -shift;  // exact: q has fewer bits than the mantissa
    } else if (shift > len) {
        m = 0;  // below half the least step
    } else {
        const std::uint64_t rest = shift == 64 ? q : q & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        m = shift == 64 ? 0 : q >> shift;
        if (rest > half || (rest == half && (sticky || (m & 1) != 0))) ++m;
    }
    if (m == (std::uint64_t{1} << L::kMantissa)) {
        m >>= 1;
        ++lsb;
    }
    if (m == 0) {
        outOfRange = true;
        return F(0);
    }
    typename L::Bits bits;
    constexpr int kFracBits = L::kMantissa - 1;
    if (m < (std::uint64_t{1} << kFracBits)) {
        bits = static_cast<typename L::Bits>(m);  // subnormal
    } else {
        const int exponent = lsb + kFracBits;
        if (exponent > L::kMaxExponent) {
            outOfRange = true;
            return F(0);
        }
        bits = static_cast<typename L::Bits>((static_cast<std::uint64_t>(exponent + L::kBias) << kFracBits) |
                                             (m & ((std::uint64_t{1} << kFracBits) - 1)));
    }
    F v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

template <class F>
F ToBinary(const Decimal& dec, bool& outOfRange) {
    using L = Layout<F>;
    outOfRange = false;
    if (dec.n == 0) return F(0);
    const long long magnitude = dec.n + dec.exp10;  // value < 10^magnitude
    if (magnitude > L::kDecimalMax || magnitude < L::kDecimalMin) {
        outOfRange = true;
        return F(0);
    }
    const int e10 = static_cast<int>(dec.exp10);

    // Few digits and a small power of ten: both are exact in F and one operation rounds.
    constexpr int kExactDigits = L::kMantissa == 53 ? 15 : 7;
    constexpr int kExactPow10 = L::kMantissa == 53 ? 22 : 10;
    if (dec.n <= kExactDigits && e10 >= -kExactPow10 && e10 <= kExactPow10) {
        std::uint64_t m = 0;
        for (int i = 0; i < dec.n; ++i) m = m * 10 + static_cast<std::uint64_t>(dec.d[i] - '0');
        F p = 1;
        for (int i = 0; i < (e10 < 0 ? -e10 : e10); ++i) p *= 10;
        const F mf = static_cast<F>(m);
        return e10 < 0 ? mf / p : mf * p;
    }

    Big num;
    for (int i = 0; i < dec.n;) {
        std::uint32_t chunk = 0, scale = 1;
        for (int j = 0; j < 9 && i < dec.n; ++j, ++i) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(dec.d[i] - '0');
            scale *= 10;
        }
        num.MulSmall(scale);
        num.AddSmall(chunk);
    }
    if (e10 >= 0) {
        num.MulPow10(e10);
        const int len = num.BitLength();
        const int from = std::max(len - 64, 0);
        bool sticky = false;
        const std::uint64_t q = num.BitsFrom(from, sticky);
        return RoundToBinary<F>(q, sticky, from, outOfRange);
    }
    // num / 10^-e10 to L::kMantissa + 3 bits or more, by long division.
    Big den(1);
    den.MulPow10(-e10);
    const int s = (L::kMantissa + 3) - (num.BitLength() - den.BitLength());
    if (s > 0)
        num.ShiftLeft(s);
    else
        den.ShiftLeft(-s);
    // Now 2^(kMantissa+2) <= num/den < 2^(kMantissa+4).
    constexpr int kBits = L::kMantissa + 4;
    den.ShiftLeft(kBits - 1);
    std::uint64_t q = 0;
    for (int i = 0; i < kBits; ++i) {
        q <<= 1;
        if (Big::Compare(num, den) >= 0) {
            num.Sub(den);
            q |= 1;
        }
        den.ShiftRight1();
    }
    return RoundToBinary<F>(q, !num.IsZero(), -s, outOfRange);
}

template <class F>
std::from_chars_result Read(const char* first, const char* last, F& value, std::chars_format fmt) {
    const char* p = first;
    bool negative = false;
    if (p != last && *p == '-') {
        negative = true;
        ++p;
    }
    // Infinity and NaN, in any case; a NaN's payload in brackets is read and ignored.
    if (p != last && (Lower(*p) == 'i' || Lower(*p) == 'n')) {
        if (StartsWithWord(p, last, "inf")) {
            p += 3;
            if (StartsWithWord(p, last, "inity")) p += 5;
            value = negative ? -__builtin_inf() : __builtin_inf();
            return {p, std::errc()};
        }
        if (StartsWithWord(p, last, "nan")) {
            p += 3;
            if (p != last && *p == '(') {
                const char* q = p + 1;
                while (q != last && ((*q >= '0' && *q <= '9') || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_'))
                    ++q;
                if (q != last && *q == ')') p = q + 1;
            }
            const F nan = static_cast<F>(__builtin_nan(""));
            value = negative ? -nan : nan;
            return {p, std::errc()};
        }
        return {first, std::errc::invalid_argument};
    }

    Decimal dec;
    bool anyDigit = false;
    bool dropped = false;  // a non-zero digit past the kept ones
    long long exp10 = 0;
    auto digit = [&](char c, bool afterPoint) {
        anyDigit = true;
        if (afterPoint) --exp10;
        if (dec.n == 0 && c == '0') return;  // a leading zero
        if (dec.n < Decimal::kKeep) {
            dec.d[dec.n++] = c;
        } else {
            ++exp10;  // the digit's place is kept, its value only as `dropped`
            if (c != '0') dropped = true;
        }
    };
    while (p != last && *p >= '0' && *p <= '9') digit(*p++, false);
    if (p != last && *p == '.') {
        const char* point = p++;
        bool fractionDigits = false;
        while (p != last && *p >= '0' && *p <= '9') {
            digit(*p++, true);
            fractionDigits = true;
        }
        if (!anyDigit && !fractionDigits) p = point;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};

    const bool scientific = (static_cast<int>(fmt) & static_cast<int>(std::chars_format::scientific)) != 0;
    const bool fixed = (static_cast<int>(fmt) & static_cast<int>(std::chars_format::fixed)) != 0;
    bool hasExponent = false;
    if (scientific && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool expNegative = false;
        if (q != last && (*q == '+' || *q == '-')) {
            expNegative = *q == '-';
            ++q;
        }
        if (q != last && *q >= '0' && *q <= '9') {
            long long x = 0;
            while (q != last && *q >= '0' && *q <= '9') {
                if (x < 1000000000LL) x = x * 10 + (*q - '0');  // far past any range either way
                ++q;
            }
            exp10 += expNegative ? -x : x;
            p = q;
            hasExponent = true;
        }
    }
    if (scientific && !fixed && !hasExponent) return {first, std::errc::invalid_argument};

    if (dropped) dec.d[dec.n++] = '1', --exp10;  // one place further: between the kept and the next
    // exp10 counts the places after the point; the last kept digit's power is its negative
    // plus the places dropped before it.
    dec.exp10 = exp10;
    // Trailing zeros of the kept digits carry no value.
    while (dec.n > 0 && dec.d[dec.n - 1] == '0') {
        --dec.n;
        ++dec.exp10;
    }
    bool outOfRange = false;
    F v = ToBinary<F>(dec, outOfRange);
    if (outOfRange) return {p, std::errc::result_out_of_range};
    value = negative ? -v : v;
    return {p, std::errc()};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double v) { return Shortest(first, last, v, Shape::Plain); }
std::to_chars_result ToChars(char* first, char* last, float v) { return Shortest(first, last, v, Shape::Plain); }

std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format fmt) {
    return Shortest(first, last, v, fmt == std::chars_format::scientific ? Shape::Scientific : Shape::Fixed);
}
std::to_chars_result ToChars(char* first, char* last, float v, std::chars_format fmt) {
    return Shortest(first, last, v, fmt == std::chars_format::scientific ? Shape::Scientific : Shape::Fixed);
}

std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format fmt, int precision) {
    Writer w(first, last);
    if (precision < 0) precision = 6;
    const Unpacked<double> u = Unpack(v);
    if (u.isNan || u.isInf) {
        WriteSpecial(w, u, false);
        return w.Result();
    }
    if (u.negative) w.Put('-');
    Digits d;
    if (fmt == std::chars_format::fixed) {
        if (!u.isZero) RoundedDigits(u.f, u.e, -precision, 0, d);
        WriteFixed(w, d, precision);
        return w.Result();
    }
    const int significant = fmt == std::chars_format::scientific ? precision + 1 : std::max(precision, 1);
    if (!u.isZero) RoundedDigits(u.f, u.e, 0, significant, d);
    if (fmt == std::chars_format::scientific) {
        WriteScientific(w, d, precision);
        return w.Result();
    }
    // %g: fixed when the exponent is from -4 to below the significant digits; trailing zeros
    // are not written either way.
    const int x = d.n == 0 ? 0 : d.k - 1;
    if (x >= -4 && x < significant)
        WriteFixed(w, d, 0);
    else
        WriteScientific(w, d, 0);
    return w.Result();
}

std::from_chars_result FromChars(const char* first, const char* last, double& value, std::chars_format fmt) {
    return Read(first, last, value, fmt);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value, std::chars_format fmt) {
    return Read(first, last, value, fmt);
}

}  // namespace engine
