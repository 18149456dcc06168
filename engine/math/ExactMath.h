#pragma once
// Sines, arc tangents, exponentials and logarithms that give the same bits on every compiler,
// C library and target.
//
// The C libraries' versions differ in the last bit (glibc's sinf and musl's, which the browser
// build uses, disagree on about one input in a hundred), and a replay or a seeded run must not
// depend on which one computed a rotation. Each function here is a fixed sequence of IEEE
// double operations (polynomials evaluated in a fixed order; the project builds with
// -ffp-contract=off, so nothing is fused), calling nothing but sqrt, which IEEE rounds exactly.
//
// The float functions evaluate in double and round once: the result is the correctly rounded
// one except where the exact value lies within about 2^-50 of a halfway point between two
// floats. The double functions are within about two units in the last place. Special values
// (NaN, infinities, signed zeros) follow C's rules for the same functions.

#include <cmath>

namespace engine::exact {

double Sin(double x);
double Cos(double x);
double Tan(double x);
// Both at once (one argument reduction).
void SinCos(double x, double& s, double& c);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Exp2(double x);
double Log(double x);
double Log2(double x);
double Pow(double x, double y);  // through Exp2(y * Log2(x)): good to |y log2 x| * 2^-52 relatively
double Cbrt(double x);
double Hypot(double x, double y);

inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
inline void SinCos(float x, float& s, float& c) {
    double sd, cd;
    SinCos(static_cast<double>(x), sd, cd);
    s = static_cast<float>(sd);
    c = static_cast<float>(cd);
}
inline float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }
inline float Exp2(float x) { return static_cast<float>(Exp2(static_cast<double>(x))); }
inline float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }
inline float Log2(float x) { return static_cast<float>(Log2(static_cast<double>(x))); }
// In double, where |y log2 x| < 150 for any float result: as close as the other float ones.
inline float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }
inline float Cbrt(float x) { return static_cast<float>(Cbrt(static_cast<double>(x))); }
// Squares of floats are exact in double and their sum cannot overflow: one rounding, one root.
inline float Hypot(float x, float y) {
    const double a = x, b = y;
    if (a - a != 0.0 || b - b != 0.0) return static_cast<float>(Hypot(a, b));  // infinite or NaN
    return static_cast<float>(std::sqrt(a * a + b * b));
}

}  // namespace engine::exact
