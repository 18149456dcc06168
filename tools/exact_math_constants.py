#!/usr/bin/env python3
"""Prints the constants of engine/math/ExactMath.cpp, computed from exact integer arithmetic:
pi by Machin's formula, ln 2 by an atanh series, atan(k/8) by halving and its series, each
rounded to double (Python's Fraction to float rounds correctly) or split into parts, and the
sine and cosine polynomials through the Chebyshev points of [0, (pi/4)^2] with their errors."""
from decimal import Decimal, getcontext
from fractions import Fraction
import math

BITS = 1400
ONE = 1 << BITS


def atan_inv(n):  # atan(1/n) * ONE
    total, term, k, sign = 0, ONE // n, 1, 1
    while term:
        total += sign * (term // k)
        term //= n * n
        k += 2
        sign = -sign
    return total


def atanh_inv(n):  # atanh(1/n) * ONE
    total, term, k = 0, ONE // n, 1
    while term:
        total += term // k
        term //= n * n
        k += 2
    return total


def atan(x):  # x a Fraction in [0, 1]; three halvings, then the series
    v = x.numerator * ONE // x.denominator
    for _ in range(3):
        v = v * ONE // (ONE + math.isqrt(ONE * ONE + v * v))
    total, term, k, sign = 0, v, 1, 1
    while term:
        total += sign * (term // k)
        term = term * (v * v // ONE) // ONE
        k += 2
        sign = -sign
    return Fraction(total * 8, ONE)


def split(f, bits):  # f rounded to `bits` significant bits
    _, e = math.frexp(float(f))
    scale = Fraction(2) ** (bits - e)
    return Fraction(round(f * scale)) / scale


def hexd(f):
    return float(f).hex()


pi = Fraction(16 * atan_inv(5) - 4 * atan_inv(239), ONE)
ln2 = Fraction(2 * atanh_inv(3), ONE)
pio2 = pi / 2
p1 = split(pio2, 33)
p2 = split(pio2 - p1, 33)
print("pi/2 in parts of 33, 33, 53 bits:", hexd(p1), hexd(p2), hexd(pio2 - p1 - p2))
print("2/pi:", hexd(2 / pi))
print("pi:", hexd(pi), "+", hexd(pi - Fraction(float(pi))))
print("pi/2:", hexd(pio2), "+", hexd(pio2 - Fraction(float(pio2))))
for k in range(9):
    a = atan(Fraction(k, 8))
    print(f"atan({k}/8):", hexd(a), "+", hexd(a - Fraction(float(a))))
l1 = split(ln2, 42)
print("ln 2 in parts of 42 and 53 bits:", hexd(l1), hexd(ln2 - l1), "ln 2:", hexd(ln2), "log2 e:", hexd(1 / ln2))
print("sqrt 2:", hexd(Fraction(math.isqrt(2 * ONE * ONE), ONE)))
fact = 1
for n in range(1, 19):
    fact *= n
    print(f"1/{n}!:", hexd(Fraction(1, fact)))
for n in range(3, 24, 2):
    print(f"1/{n}:", hexd(Fraction(1, n)))
two_over_pi = 2 * ONE * ONE // (16 * atan_inv(5) - 4 * atan_inv(239))  # 2/pi * 2^BITS
words = [(two_over_pi >> (BITS - 32 * (i + 1))) & 0xFFFFFFFF for i in range(40)]
print("the bits of 2/pi after the point:", ", ".join(f"0x{w:08x}" for w in words))


# The kernels' polynomials: sin r = r + r z p(z), cos r = 1 - z/2 + z^2 q(z), z = r^2 up to
# (pi/4)^2, interpolated at Chebyshev points (near the best polynomial of their degree).
getcontext().prec = 80
PI = Decimal(pi.numerator) / Decimal(pi.denominator)


def series(x, first, k):  # sum of (-1)^n x^(2n + first) / (2n + first)!
    total, term = Decimal(0), x ** first / math.factorial(first)
    while abs(term) > Decimal(10) ** -75:
        total += term
        term = -term * x * x / ((k + 1) * (k + 2))
        k += 2
    return total


def sin_dec(x):
    return series(x, 1, 1)


def cos_dec(x):
    return series(x, 0, 0)


def fit(g, top, n):
    nodes = [top / 2 + top / 2 * Decimal(math.cos((2 * i + 1) * math.pi / (2 * n))) for i in range(n)]
    m = [[Fraction(x) ** j for j in range(n)] + [Fraction(g(x))] for x in nodes]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [m[r][k] - f * m[c][k] for k in range(n + 1)]
    return [Fraction(float(m[i][n] / m[i][i])) for i in range(n)]


top = (PI / 4) ** 2 * Decimal("1.0001")
kernels = (
    ("sin", lambda z: (sin_dec(z.sqrt()) - z.sqrt()) / (z.sqrt() * z),
     lambda z, v: Fraction(z.sqrt()) + Fraction(z.sqrt()) * Fraction(z) * v, sin_dec),
    ("cos", lambda z: (cos_dec(z.sqrt()) - 1 + z / 2) / (z * z),
     lambda z, v: 1 - Fraction(z) / 2 + Fraction(z) ** 2 * v, cos_dec),
)
for name, g, whole, exact in kernels:
    c = fit(g, top, 6)
    worst = 0.0
    for i in range(1, 2001):
        z = top * i / 2000
        v = sum(c[j] * Fraction(z) ** j for j in range(len(c)))
        e = Fraction(exact(z.sqrt()))
        worst = max(worst, abs(float((whole(z, v) - e) / e)))
    print(f"{name} polynomial, lowest power first:", ", ".join(float(x).hex() for x in c),
          f"(within 2^{math.log2(worst):.1f})")
