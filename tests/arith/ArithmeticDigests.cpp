/*
 * Feeds reproducible inputs through the game's random streams, math functions, number-text
 * conversion, rotations and projections, and condenses the results of each area into one 64-bit
 * digest. ComputeDigests pairs each digest with its pinned value and leaves the comparison to the
 * caller. Each area starts its own hash and, except for the streams, its own generator with a
 * fixed seed. Within an area the order of draws and of Add calls is part of the digest, so even a
 * harmless-looking reordering changes it.
 */
#include "tests/arith/ArithmeticDigests.h"

#include <cstring>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/math/ExactMath.h"
#include "engine/math/FloatChars.h"
#include "engine/math/Math.h"

namespace loglark_arith {

namespace {

using namespace engine;

// FNV-1a over the bytes of every value, in order.
class Hash {
public:
    // The product wraps modulo 2^64, which is well defined for unsigned numbers. Bytes are taken
    // as they lie in memory, so the digests assume one byte order.
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            mH ^= b[i];
            mH *= 1099511628211ULL;
        }
    }
    // The bits are hashed, not the numeric value: 0.0 and -0.0 compare equal but give different
    // digests, and so does a difference in the last bit.
    void Add(float v) { Bytes(&v, sizeof v); }
    void Add(double v) { Bytes(&v, sizeof v); }
    void Add(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Add(int v) { Bytes(&v, sizeof v); }
    // The length follows the text so that neighbouring strings cannot run together: "ab", "c" and
    // "a", "bc" have the same bytes but different lengths.
    void Add(std::string_view s) {
        Bytes(s.data(), s.size());
        Add(static_cast<std::uint64_t>(s.size()));
    }
    // Component by component, so padding in the type could not reach the hash.
    void Add(const Vector3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const Quaternion& q) { Add(q.w), Add(q.x), Add(q.y), Add(q.z); }
    void Add(const Matrix4x4& m) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) Add(m[c][r]);
    }
    std::uint64_t value() const { return mH; }

private:
    std::uint64_t mH = 1469598103934665603ULL;
};

// Inputs from the game's own generator, which the digest of the streams pins first.
struct Inputs {
    // The fixed seed makes every new Inputs repeat the same sequence, so an area's inputs do not
    // depend on which areas ran before it.
    RandomStream rng{20240531};
    float Uniform(float a, float b) { return rng.Range(a, b); }
    // Dividing by 2^32 maps a 32-bit draw to [0, 1). A draw of 2147483648 gives t = 0.5, so
    // Wide(-10, 10) returns 0.
    double Wide(double a, double b) {
        const double t = static_cast<double>(rng.NextUInt()) / 4294967296.0;
        return a + (b - a) * t;
    }
    std::uint64_t Bits() {
        // The high half is drawn in a statement of its own; with both draws in one expression the
        // compiler could choose which comes first.
        const std::uint64_t high = rng.NextUInt();
        return (high << 32) | rng.NextUInt();
    }
};

std::uint64_t Streams() {
    Hash h;
    for (std::uint64_t seed : {0ULL, 1ULL, 7ULL, 0x9e3779b97f4a7c15ULL}) {
        RandomStream s(seed);
        for (int i = 0; i < 20000; ++i) {
            h.Add(s.Range(0, 4));
            h.Add(s.Range(-5, 1000003));
            h.Add(s.Range(0.0f, 360.0f));
            h.Add(s.Range(-1.0f, 1.0f));
            h.Add(s.value());
            h.Add(static_cast<std::uint64_t>(s.NextUInt()));
        }
    }
    // Random is shared by the whole program, so it has to be seeded here or earlier draws would
    // show in the digest. The comma operator below keeps the two draws of a round in order.
    Random::InitState(42);
    for (int i = 0; i < 1000; ++i) h.Add(Random::Range(0, 10000)), h.Add(Random::Looks().Range(0.0f, 1.0f));
    return h.value();
}

std::uint64_t FloatFunctions() {
    Hash h;
    Inputs in;
    for (int i = 0; i < 40000; ++i) {
        // The declarators are initialised from left to right, which fixes the order of the three
        // draws.
        const float a = in.Uniform(-10.0f, 10.0f), u = in.Uniform(-1.0f, 1.0f), w = in.Uniform(-200.0f, 200.0f);
        float s, c;
        exact::SinCos(a * 37.0f, s, c);
        // The inputs stay where the functions are defined: u within [-1, 1] for Asin and Acos, and
        // w with its sign removed for Log and for Pow with a fractional exponent. The last Sin
        // takes arguments up to 2e7, where reducing the angle is the hard part.
        for (float v : {exact::Sin(a), exact::Cos(a), exact::Tan(a), s, c, exact::Asin(u), exact::Acos(u),
                        exact::Atan(w), exact::Atan2(u, a), exact::Exp(a), exact::Exp2(w * 0.5f),
                        exact::Log(w < 0 ? -w : w), exact::Log2(w < 0 ? -w : w), exact::Pow(2.0f, a),
                        exact::Pow(w < 0 ? -w : w, u * 3.0f), exact::Cbrt(w), exact::Sin(w * 1e5f)})
            h.Add(v);
    }
    return h.value();
}

std::uint64_t DoubleFunctions() {
    Hash h;
    Inputs in;
    for (int i = 0; i < 40000; ++i) {
        // The limit of 700 keeps Exp finite: e^700 is about 1e304, below the largest double of
        // about 1.8e308.
        const double a = in.Wide(-10.0, 10.0), u = in.Wide(-1.0, 1.0), w = in.Wide(-700.0, 700.0);
        for (double v : {exact::Sin(a), exact::Cos(a), exact::Tan(a), exact::Asin(u), exact::Acos(u), exact::Atan(w),
                         exact::Atan2(w, a), exact::Exp(w), exact::Exp2(w), exact::Log(w < 0 ? -w : w),
                         exact::Log2(w < 0 ? -w : w), exact::Pow(a < 0 ? -a : a, u * 30.0), exact::Cbrt(w),
                         exact::Sin(w * 1e290), exact::Cos(w * 1e7)})
            h.Add(v);
    }
    return h.value();
}

std::uint64_t Text() {
    Hash h;
    Inputs in;
    // The longest fixed form here is a double near 1.8e308: 309 digits, a sign, a point and 3
    // decimals, 314 characters in all.
    char buf[1200];
    auto add = [&](std::to_chars_result r) { h.Add(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf))); };
    for (int i = 0; i < 20000; ++i) {
        double d;
        const std::uint64_t bits = in.Bits();
        // Random bits reach every kind of double, including subnormals, infinities and NaNs.
        // memcpy reinterprets them without breaking the aliasing rules.
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const auto fbits = static_cast<std::uint32_t>(in.Bits());
        std::memcpy(&f, &fbits, sizeof f);
        const double everyday = in.Wide(-1000.0, 1000.0);
        const auto clock = static_cast<float>(in.Wide(0.0, 24.0));
        // Widening the float clock to double gives long shortest forms: 0.1f becomes
        // 0.10000000149011612.
        for (double v : {d, everyday, static_cast<double>(clock)}) {
            add(ToChars(buf, buf + sizeof buf, v));
            add(ToChars(buf, buf + sizeof buf, v, std::chars_format::scientific));
            add(ToChars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3));
            add(ToChars(buf, buf + sizeof buf, v, std::chars_format::general, 6));
        }
        for (float v : {f, clock}) {
            add(ToChars(buf, buf + sizeof buf, v));
            add(ToChars(buf, buf + sizeof buf, v, std::chars_format::scientific));
        }
        // Reading: the shortest forms back, and digits of every length.
        const auto r = ToChars(buf, buf + sizeof buf, everyday);
        double back = 0;
        // The text is not null-terminated, so the end has to come from the writer's result.
        FromChars(buf, r.ptr, back);
        h.Add(back);
        // One draw a statement: the order in which operands and arguments are evaluated is
        // the compiler's choice.
        std::string digits = std::to_string(in.rng.Range(0, 1000000));
        digits += "." + std::to_string(in.rng.Range(0, 1000000));
        // The exponents go past both ends of the double range, and further past those of float, so
        // the out-of-range outcomes are pinned as well.
        digits += "e" + std::to_string(in.rng.Range(-330, 310));
        // Set to zero because a failed read may leave the variable untouched, and it is hashed
        // either way.
        double dv = 0;
        float fv = 0;
        const auto dr = FromChars(digits.data(), digits.data() + digits.size(), dv);
        const auto fr = FromChars(digits.data(), digits.data() + digits.size(), fv);
        // The errc values are the C library's errno numbers, which differ: hash what they mean.
        auto outcome = [](std::errc ec) {
            return ec == std::errc() ? 0 : ec == std::errc::result_out_of_range ? 1 : 2;
        };
        h.Add(dv), h.Add(fv), h.Add(outcome(dr.ec)), h.Add(outcome(fr.ec));
    }
    return h.value();
}

std::uint64_t Rotations() {
    Hash h;
    Inputs in;
    for (int i = 0; i < 20000; ++i) {
        // Braces evaluate their elements from left to right, unlike function arguments, so three
        // draws in one initializer are in a fixed order.
        const Vector3 e{in.Uniform(-720.0f, 720.0f), in.Uniform(-360.0f, 360.0f), in.Uniform(-180.0f, 180.0f)};
        const Quaternion q = Euler(e);
        h.Add(q);
        h.Add(EulerAngles(q));
        // Drawn beforehand because the axis in the same call draws too. Its y of 1 keeps the axis
        // from having zero length.
        const float degrees = in.Uniform(-360.0f, 360.0f);
        h.Add(AngleAxis(degrees, Vector3{in.Uniform(-1.0f, 1.0f), 1.0f, in.Uniform(-1.0f, 1.0f)}));
        const Quaternion r = Euler(Vector3{in.Uniform(0.0f, 360.0f), in.Uniform(0.0f, 360.0f), 0.0f});
        h.Add(Slerp(q, r, in.Uniform(0.0f, 1.0f)));
        h.Add(SlerpUnclamped(q, r, in.Uniform(-0.2f, 1.2f)));
        h.Add(QuaternionAngle(q, r));
        // z is at least 0.1, so the direction cannot be the zero vector.
        h.Add(LookRotation(Vector3{in.Uniform(-1.0f, 1.0f), in.Uniform(-1.0f, 1.0f), in.Uniform(0.1f, 1.0f)}));
        const Vector3 v{in.Uniform(-5.0f, 5.0f), in.Uniform(-5.0f, 5.0f), in.Uniform(-5.0f, 5.0f)};
        h.Add(q * v);
        h.Add(Mathf::DeltaAngle(e.x, e.y));
        h.Add(Mathf::Repeat(e.x, 360.0f));
        h.Add(Mathf::RoundToInt(e.z * 0.37f));
        // The quarter turns of the trunks, step by step, then snapped.
        Quaternion roll = QuaternionIdentity();
        // 8 x 11.25 = 90 degrees. Each step carries on the rounding of the one before, and the
        // digest pins the accumulated result.
        for (int k = 0; k < 8; ++k) roll = roll * Euler(11.25f, 0.0f, 0.0f);
        h.Add(roll);
    }
    return h.value();
}

std::uint64_t Projections() {
    Hash h;
    Inputs in;
    for (int i = 0; i < 5000; ++i) {
        const float fov = in.Uniform(20.0f, 90.0f), aspect = in.Uniform(0.5f, 2.5f);
        // The ranges do not overlap, so the near plane stays in front of the far one.
        const float zNear = in.Uniform(0.05f, 1.0f), zFar = in.Uniform(50.0f, 500.0f);
        const Matrix4x4 p = PerspectiveLH(fov * Mathf::Deg2Rad, aspect, zNear, zFar);
        h.Add(p);
        const Quaternion q = Euler(Vector3{in.Uniform(-90.0f, 90.0f), in.Uniform(-180.0f, 180.0f), 0.0f});
        // The view undoes the camera's placing: the conjugate of a unit quaternion is its inverse,
        // and the last column is the negated camera position turned by it.
        Matrix4x4 view = glm::mat4_cast(glm::conjugate(q));
        view[3] = Vector4(glm::conjugate(q) * -Vector3{in.Uniform(-9.0f, 9.0f), 3.0f, -10.0f}, 1.0f);
        const Matrix4x4 vp = p * view;
        h.Add(vp);
        h.Add(glm::inverse(vp));
        const Vector4 clip =
            vp * Vector4{in.Uniform(-5.0f, 5.0f), in.Uniform(-5.0f, 5.0f), in.Uniform(1.0f, 30.0f), 1.0f};
        // The perspective divide brings the clip-space point to normalised device coordinates.
        h.Add(Vector3(clip) / clip.w);
    }
    return h.value();
}

}  // namespace

// The streams come first because the other areas draw their inputs from the same generator: if
// that digest differs, the rest can differ for that reason alone, so look there first.
std::vector<Digest> ComputeDigests() {
    // Pinned on the reference build; a change of the arithmetic is meant to change them, and
    // then the seeded traces too.
    return {
        {"random streams", Streams(), 0x005903f804ce2a42ULL},
        {"float functions", FloatFunctions(), 0x5b5d72b2ac7aafcfULL},
        {"double functions", DoubleFunctions(), 0xca065d9e3106bceeULL},
        {"float text", Text(), 0x4a2498cee6fe19aeULL},
        {"rotations", Rotations(), 0x1fa61559b4d76452ULL},
        {"projections", Projections(), 0x330478015f966a78ULL},
    };
}

}  // namespace loglark_arith
