/*
 * Turns patterns with numbered placeholders, or a single number with a format, into text. Fill
 * drives the pattern work: Parse splits the pattern into literal text and placeholders, Render
 * makes the text of one argument, and Fill pads and appends it. A number with a format is turned
 * into a Decimal, the format is read by Compile into a NumberFormat, and Apply lays the digits
 * out, so scaling and rounding happen on decimal digits and not in binary. What a fault does is
 * left to the callback given to Fill or Parse: the strict entry points throw, while FormatArgs
 * logs and keeps the text as written. The set of patterns already reported is the only state that
 * outlives a call.
 */
#include "game/util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/math/FloatChars.h"

namespace loglark {

namespace {

std::string Message(std::string_view pattern, const std::string& what) {
    std::string m = "format pattern \"";
    m.append(pattern);
    m += "\": ";
    m += what;
    return m;
}

// A decimal number: 0.d1d2d3... x 10^exp, digits without leading or trailing zeros; no
// digits is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the start of `digits`: 5.26 is "526" with exp 1,
    // 0.05 is "5" with exp -1, and 1200 is "12" with exp 4.
    int exp = 0;

    bool IsZero() const { return digits.empty(); }

    // Brings `digits` back to the form described above after they were filled or rounded. Dropping
    // a trailing zero leaves the value alone, but each leading zero dropped moves the point, so
    // "0526" with exp 2 becomes "526" with exp 1.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        std::size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        exp -= static_cast<int>(lead);
        // Clearing the sign here is what makes -0.04 rounded to one place print as 0.0 and not
        // -0.0.
        if (digits.empty()) {
            exp = 0;
            negative = false;
        }
    }

    // Halves away from zero, at `frac` places after the point.
    void RoundTo(int frac) {
        if (IsZero()) return;
        // Number of leading digits that survive. For 5.26 at one place that is 1 + 1 = 2, so "52"
        // stays and the '6' decides the rounding, giving 5.3.
        const long keep = static_cast<long>(exp) + frac;
        // The first digit lies at least two places below the last one kept, so the value is under
        // half a unit and vanishes: 0.05 at no places has keep -1. With keep 0, as for 0.5, the
        // first digit still decides.
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<long>(digits.size())) {
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                std::size_t i = digits.size();
                while (i > 0 && digits[i - 1] == '9') {
                    digits[i - 1] = '0';
                    --i;
                }
                // The carry ran through every kept digit, or none was kept. 9.96 at one place goes
                // from "99" to "00" to "100" with exp 2, which Trim shortens to "1", that is 10;
                // 0.5 at no places becomes "1" with exp 1.
                if (i == 0) {
                    digits.insert(digits.begin(), '1');
                    ++exp;
                } else {
                    ++digits[i - 1];
                }
            }
        }
        Trim();
    }
};

Decimal FromUnsigned(unsigned long long v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    // Taken before Trim, because the count of integer digits must include the trailing zeros that
    // Trim removes.
    d.exp = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

Decimal FromInteger(long long v) {
    // The negation is done in unsigned arithmetic, since the smallest long long has no positive
    // counterpart and negating it directly would overflow.
    const unsigned long long mag =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return FromUnsigned(mag, v < 0);
}

// Finite values only; `significant` digits as the number types show them (15 for a double,
// 7 for a float).
Decimal FromFloating(double v, int significant) {
    Decimal d;
    if (v == 0.0) return d;
    char buf[64];
    // Scientific form has one digit before the point, hence `significant - 1` after it. The last
    // byte of the buffer is held back for the terminator that the loop below stops at. 2.675 at 15
    // digits gives 2.67500000000000e+00, which ends as "2675".
    const auto res = engine::ToChars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, significant - 1);
    *res.ptr = '\0';
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits += *p;
    }
    int e = 0;
    // std::from_chars accepts a leading '-' but not a '+', so the plus sign has to be stepped
    // over.
    if (*p == 'e') std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), buf + sizeof buf, e);
    // The point moves from behind the first digit to before it: 2.675e0 is 0.2675 x 10^1.
    d.exp = e + 1;
    d.Trim();
    return d;
}

const char* NonFinite(double v) {
    // Must come before the sign test: comparisons with NaN are false, so it would otherwise come
    // out as "Infinity".
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Shortest text that reads back as the same value: fixed from 1e-4 up to 1e15, else
// scientific as 1.5E+20.
template <typename F>
std::string Shortest(F v) {
    if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
    // Catches negative zero too, which therefore shows without a sign. It also guarantees at least
    // one digit for the code below.
    if (v == 0) return "0";
    char buf[64];
    // Converted as type F, not widened to double first, so the float 0.1f gives 0.1 and not the
    // longer digits of its double value.
    auto res = engine::ToChars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    Decimal d;
    std::size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] != '.') d.digits += s[i];
    }
    int e = 0;
    if (i < s.size()) {
        std::size_t j = i + 1;
        if (s[j] == '+') ++j;
        std::from_chars(s.data() + j, s.data() + s.size(), e);
    }
    d.exp = e + 1;
    d.Trim();
    std::string out = d.negative ? "-" : "";
    // The exponent as scientific notation writes it, one less than `exp`, because there the first
    // digit stands before the point.
    const int sci = d.exp - 1;
    if (sci >= 15 || sci < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            // This overload takes a start position, so it appends everything from the second digit
            // on.
            out.append(d.digits, 1);
        }
        out += sci < 0 ? "E-" : "E+";
        std::string ed = std::to_string(std::abs(sci));
        // The exponent has at least two digits: 0.00001 shows as 1E-05.
        if (ed.size() < 2) ed.insert(0, 1, '0');
        out += ed;
    } else if (d.exp <= 0) {
        out += "0.";
        // Zeros between the point and the first digit: 0.00012 is "12" with exp -3, so three zeros
        // go in.
        out.append(static_cast<std::size_t>(-d.exp), '0');
        out += d.digits;
    } else if (static_cast<std::size_t>(d.exp) >= d.digits.size()) {
        out += d.digits;
        // An integer whose trailing zeros were trimmed gets them back: 1500 is "15" with exp 4, so
        // two zeros are added.
        out.append(static_cast<std::size_t>(d.exp) - d.digits.size(), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exp));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.exp));
    }
    return out;
}

// A number format read once, applied to any number.
struct NumberFormat {
    std::string custom;  // the custom form (standard forms are rewritten to it)
    // Set by the D form alone; Render and FormatNumber refuse a floating value when it is set.
    bool integerOnly = false;
    int intPlaces = 0;   // '0' and '#' before the point
    int minInt = 0;      // places from the first '0' to the point
    int fracPlaces = 0;  // places after the point
    int minFrac = 0;     // places up to the last '0' after the point
    bool grouping = false;
    int scaleCommas = 0;  // each divides by 1000
    int percents = 0;     // each multiplies by 100
};

// One ASCII letter with at most two digits. A lone unknown letter such as "x" therefore counts as
// standard and is refused by Compile, while "D100" is too long and is read as a custom format,
// with 'D' and '1' as literals.
bool IsStandard(std::string_view f) {
    if (f.empty() || f.size() > 3) return false;
    if (!((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
    return std::all_of(f.begin() + 1, f.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Rewrites a standard format to its custom form, then scans it once to count places and settle
// what the commas mean. Apply walks the same string again and relies on the checks made here, so
// both scans must treat quotes, escapes and points alike. `pattern` is used only to name the
// culprit in errors.
NumberFormat Compile(std::string_view format, std::string_view pattern) {
    NumberFormat nf;
    auto fail = [&](const std::string& what) -> FormatError {
        return FormatError(pattern, "format \"" + std::string(format) + "\": " + what);
    };
    if (IsStandard(format)) {
        // Stays -1 when no digits follow the letter, which sets "N" (two places) apart from "N0"
        // (none).
        int precision = -1;
        if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        // Clears the ASCII case bit, so "n2" and "N2" are the same; IsStandard has made sure this
        // is a letter.
        const char kind = static_cast<char>(format[0] & ~0x20);
        if (kind == 'N' || kind == 'F') {
            nf.custom = kind == 'N' ? "#,##0" : "0";
            const int places = precision < 0 ? 2 : precision;
            if (places > 0) nf.custom += '.' + std::string(static_cast<std::size_t>(places), '0');
        } else if (kind == 'D') {
            // "D" and "D0" still need one place, or zero would print as nothing.
            nf.custom = std::string(static_cast<std::size_t>(std::max(precision, 1)), '0');
            nf.integerOnly = true;
        } else {
            throw fail("unsupported standard format");
        }
    } else {
        nf.custom = std::string(format);
    }

    bool point = false;
    bool digitBefore = false;
    int pendingCommas = 0;
    int firstZero = -1;
    for (std::size_t i = 0; i < nf.custom.size(); ++i) {
        const char c = nf.custom[i];
        switch (c) {
            case '0':
            case '#':
                if (!point) {
                    // Commas after a digit place wait in `pendingCommas` until what follows
                    // settles their meaning. Another digit place makes them grouping, as in
                    // "#,##0"; the point or the end makes them a scale, as in "0,,", which divides
                    // by 1,000,000.
                    if (pendingCommas > 0 && digitBefore) nf.grouping = true;
                    pendingCommas = 0;
                    if (c == '0' && firstZero < 0) firstZero = nf.intPlaces;
                    ++nf.intPlaces;
                    digitBefore = true;
                } else {
                    ++nf.fracPlaces;
                    // Overwritten by each later '0', so a '#' before the last '0' is also a
                    // required place: "0.0#0" needs three.
                    if (c == '0') nf.minFrac = nf.fracPlaces;
                }
                break;
            case ',':
                if (!point && digitBefore) ++pendingCommas;
                break;
            case '.':
                if (!point) {
                    point = true;
                    nf.scaleCommas = pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case '%': ++nf.percents; break;
            case ';': throw fail("sections are not supported");
            case 'E':
            case 'e':
                // An 'E' followed by anything else is plain literal text, and one inside quotes
                // never gets here.
                if (i + 1 < nf.custom.size() &&
                    (nf.custom[i + 1] == '0' || nf.custom[i + 1] == '+' || nf.custom[i + 1] == '-'))
                    throw fail("scientific notation is not supported");
                break;
            case '\\':
                if (i + 1 >= nf.custom.size()) throw fail("'\\' at the end");
                // Skips the escaped character so that "\0" is not counted as a digit place.
                ++i;
                break;
            case '\'':
            case '"': {
                const std::size_t close = nf.custom.find(c, i + 1);
                if (close == std::string::npos) throw fail("unclosed quote");
                i = close;
                break;
            }
            default: break;
        }
    }
    if (!point) nf.scaleCommas = pendingCommas;
    // A '#' to the right of the first '0' counts as a required place too. "#,##0" has four places
    // with the first '0' at index 3, so one digit is required; "0#" requires two.
    nf.minInt = firstZero < 0 ? 0 : nf.intPlaces - firstZero;
    // Applies to rewritten standard forms as well, so "N50" and "D99" end here.
    if (nf.fracPlaces > 40 || nf.intPlaces > 40) throw fail("too many digit places");
    return nf;
}

// Lays out `d` by a compiled format. The digits are first split into integer and fraction strings,
// then the format is walked and each place draws from them. `d` is a copy because scaling and
// rounding change it.
std::string Apply(const NumberFormat& nf, Decimal d) {
    // Scaling comes before rounding, so that the places apply to the number shown: 0.256 with "0%"
    // becomes 25.6 and then 26, and 1500 with "0,.0" becomes 1.5.
    d.exp += 2 * nf.percents - 3 * nf.scaleCommas;
    d.RoundTo(nf.fracPlaces);

    std::string intDigits;
    std::string fracDigits;
    if (d.exp > 0) {
        const auto e = static_cast<std::size_t>(d.exp);
        intDigits = d.digits.substr(0, std::min(e, d.digits.size()));
        if (intDigits.size() < e) intDigits.append(e - intDigits.size(), '0');
        if (d.digits.size() > e) fracDigits = d.digits.substr(e);
    } else {
        fracDigits = std::string(static_cast<std::size_t>(-d.exp), '0') + d.digits;
    }
    // Fills the fraction to its full width, then the loop takes optional zeros off again: 1.5 with
    // "0.0##" goes from "5" to "500" and back to "5". RoundTo has already removed nonzero digits
    // beyond the last place.
    fracDigits.resize(static_cast<std::size_t>(nf.fracPlaces), '0');
    while (fracDigits.size() > static_cast<std::size_t>(nf.minFrac) && fracDigits.back() == '0') fracDigits.pop_back();
    if (intDigits.size() < static_cast<std::size_t>(nf.minInt))
        intDigits.insert(0, static_cast<std::size_t>(nf.minInt) - intDigits.size(), '0');

    std::string out;
    // The sign goes before everything, literal text at the start of the format included.
    if (d.negative) out += '-';
    const long n = static_cast<long>(intDigits.size());
    // Writes integer digits `from` up to but not including `to`. A separator follows a digit when
    // a multiple of three digits remain to its right, so grouping depends on the number and not on
    // where the comma stood in the format.
    auto emitInt = [&](long from, long to) {
        for (long p = std::max(from, 0L); p < to; ++p) {
            out += intDigits[static_cast<std::size_t>(p)];
            if (nf.grouping && p != n - 1 && (n - 1 - p) % 3 == 0) out += ',';
        }
    };
    // Integer digits in excess of the places. The first place prints the excess along with its own
    // digit: 1234567 with "#,##0" has offset 3, so it prints four digits. When negative, the
    // leading places print nothing, as for 12 with "####".
    const long offset = n - nf.intPlaces;
    bool point = false;
    int intSeen = 0;
    int fracSeen = 0;
    for (std::size_t i = 0; i < nf.custom.size(); ++i) {
        const char c = nf.custom[i];
        switch (c) {
            case '0':
            case '#':
                if (!point) {
                    if (intSeen == 0)
                        emitInt(0, offset + 1);
                    else
                        emitInt(offset + intSeen, offset + intSeen + 1);
                    ++intSeen;
                } else {
                    if (static_cast<std::size_t>(fracSeen) < fracDigits.size())
                        out += fracDigits[static_cast<std::size_t>(fracSeen)];
                    ++fracSeen;
                }
                break;
            case ',': break;
            case '.':
                if (!point) {
                    point = true;
                    // With no place before the point the integer part has nowhere else to go: 12.5
                    // with ".0" prints 12 here.
                    if (nf.intPlaces == 0) emitInt(0, n);
                    // The point is dropped with an empty fraction, so 5 with "0.##" shows as 5.
                    if (!fracDigits.empty()) out += '.';
                }
                break;
            // Compile has refused a trailing backslash and an unclosed quote, so the next
            // character here, and the closing quote below, exist.
            case '\\': out += nf.custom[++i]; break;
            case '\'':
            case '"': {
                const std::size_t close = nf.custom.find(c, i + 1);
                out.append(nf.custom, i + 1, close - i - 1);
                i = close;
                break;
            }
            default: out += c; break;
        }
    }
    return out;
}

struct Placeholder {
    int index = 0;
    // Minimum width in code points: positive pads on the left, negative on the right, 0 not at
    // all.
    int alignment = 0;
    // A view into the pattern, like `raw`, so a Placeholder must not outlive the pattern text.
    std::string_view format;
    // True for "{0:}" as well, where `format` is empty; Render treats that like no format.
    bool hasFormat = false;
    std::string_view raw;  // the placeholder as written, braces included
};

// Reads the placeholder whose '{' is at `open`; on success `end` is just past its '}'. On a
// fault, `what` says what is wrong and `at` where.
bool ReadPlaceholder(std::string_view pattern, std::size_t open, Placeholder& h, std::size_t& end, std::string& what,
                     std::size_t& at) {
    constexpr int kMaxIndex = 1000000;
    constexpr int kMaxAlign = 1000000;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto fail = [&](const char* problem, std::size_t where) {
        what = problem;
        at = where;
        return false;
    };
    std::size_t i = open + 1;
    if (i >= pattern.size() || !isDigit(pattern[i])) return fail("placeholder without an index", open);
    while (i < pattern.size() && isDigit(pattern[i])) {
        h.index = h.index * 10 + (pattern[i] - '0');
        // Checked after each digit, which keeps the multiplication above within an int however
        // many digits are written.
        if (h.index >= kMaxIndex) return fail("placeholder index too large", open);
        ++i;
    }
    while (i < pattern.size() && pattern[i] == ' ') ++i;
    if (i < pattern.size() && pattern[i] == ',') {
        ++i;
        while (i < pattern.size() && pattern[i] == ' ') ++i;
        bool negative = false;
        if (i < pattern.size() && pattern[i] == '-') {
            negative = true;
            ++i;
        }
        if (i >= pattern.size() || !isDigit(pattern[i])) return fail("placeholder alignment is not a number", open);
        while (i < pattern.size() && isDigit(pattern[i])) {
            h.alignment = h.alignment * 10 + (pattern[i] - '0');
            if (h.alignment >= kMaxAlign) return fail("placeholder alignment too large", open);
            ++i;
        }
        if (negative) h.alignment = -h.alignment;
        while (i < pattern.size() && pattern[i] == ' ') ++i;
    }
    if (i < pattern.size() && pattern[i] == ':') {
        ++i;
        // The format ends at the first '}', even inside quotes, because quoting is only understood
        // later by Compile.
        const std::size_t start = i;
        while (i < pattern.size() && pattern[i] != '}' && pattern[i] != '{') ++i;
        if (i < pattern.size() && pattern[i] == '{') return fail("'{' inside a placeholder format", i);
        h.format = pattern.substr(start, i - start);
        h.hasFormat = true;
    }
    if (i >= pattern.size() || pattern[i] != '}') return fail("unclosed or malformed placeholder", open);
    end = i + 1;
    h.raw = pattern.substr(open, end - open);
    return true;
}

// Walks `pattern`, handing literal text and placeholders to the callbacks. A fault of the
// pattern goes to `onFault`; when that returns, the offending brace counts as literal text and
// the walk goes on after it.
template <typename OnText, typename OnHole, typename OnFault>
void Parse(std::string_view pattern, OnText onText, OnHole onHole, OnFault onFault) {
    std::size_t i = 0;
    std::size_t textStart = 0;
    auto fault = [&](const std::string& what, std::size_t at) {
        onFault(FormatError(pattern, what + " at offset " + std::to_string(at)));
    };
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                // The text handed over includes the first brace of the pair, and the walk resumes
                // after the second, so "}}" yields one brace without building a string.
                onText(pattern.substr(textStart, i + 1 - textStart));
                i += 2;
                textStart = i;
                continue;
            }
            fault("lone '}'", i);
            // `textStart` stays put, so the brace goes out with the surrounding text. A bad "{a}"
            // faults twice, at '{' and at '}', yet comes out whole.
            ++i;
            continue;
        }
        if (c != '{') {
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            onText(pattern.substr(textStart, i + 1 - textStart));
            i += 2;
            textStart = i;
            continue;
        }
        Placeholder h;
        std::size_t end = 0;
        std::string what;
        std::size_t at = 0;
        if (!ReadPlaceholder(pattern, i, h, end, what, at)) {
            fault(what, at);
            ++i;
            continue;
        }
        onText(pattern.substr(textStart, i - textStart));
        onHole(h);
        i = end;
        textStart = i;
    }
    onText(pattern.substr(textStart));
}

[[noreturn]] void Throw(const FormatError& e) { throw e; }

std::size_t Width(std::string_view s) {
    // Code points, not bytes: the texts are UTF-8.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Render(const FormatArg& arg, const Placeholder& h, std::string_view pattern) {
    const auto& v = arg.value();
    if (const auto* text = std::get_if<std::string_view>(&v)) {
        if (h.hasFormat && !h.format.empty())
            throw FormatError(pattern, "number format \"" + std::string(h.format) + "\" on a text argument {" +
                                           std::to_string(h.index) + "}");
        return std::string(*text);
    }
    if (!h.hasFormat || h.format.empty()) {
        if (const auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
        if (const auto* u = std::get_if<unsigned long long>(&v)) return std::to_string(*u);
        if (const auto* d = std::get_if<double>(&v)) return Shortest(*d);
        return Shortest(std::get<float>(v));
    }
    // Compiled before the value is looked at, so a faulty format is reported even when the value
    // is NaN or infinite.
    const NumberFormat nf = Compile(h.format, pattern);
    if (const auto* i = std::get_if<long long>(&v)) return Apply(nf, FromInteger(*i));
    if (const auto* u = std::get_if<unsigned long long>(&v)) return Apply(nf, FromUnsigned(*u, false));
    if (nf.integerOnly)
        throw FormatError(pattern, "format \"" + std::string(h.format) + "\" needs an integer argument {" +
                                       std::to_string(h.index) + "}");
    if (const auto* d = std::get_if<double>(&v)) {
        if (!std::isfinite(*d)) return NonFinite(*d);
        return Apply(nf, FromFloating(*d, 15));
    }
    // The one alternative left. Widening 0.1f to double brings in digits from 0.1000000015 on,
    // which the 7 significant digits below round away.
    const float f = std::get<float>(v);
    if (!std::isfinite(f)) return NonFinite(f);
    return Apply(nf, FromFloating(f, 7));
}

}  // namespace

// Keeps its own copy of the pattern, since the view may be gone by the time the exception is
// caught.
FormatError::FormatError(std::string_view pattern, const std::string& what)
    : std::runtime_error(Message(pattern, what)), mPattern(pattern) {}

namespace {

// One line per faulty pattern, however often it is shown: a translator's slip in a timer text
// would otherwise fill the log every frame.
void ReportOnce(const FormatError& e) {
    constexpr std::size_t kMaxPatterns = 256;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    // Once the set is full, new faulty patterns are no longer logged at all, which bounds both the
    // memory and the log.
    if (reported.size() >= kMaxPatterns || reported.count(e.pattern()) > 0) return;
    reported.insert(e.pattern());
    engine::Log::Warning(std::string(e.what()) + " (shown as written)");
}

// Fills `pattern`; `onFault` gets every fault and either throws or lets the text as written stand.
template <typename OnFault>
std::string Fill(std::string_view pattern, std::span<const FormatArg> args, OnFault onFault) {
    std::string out;
    out.reserve(pattern.size() + 16);
    Parse(
        pattern, [&](std::string_view text) { out.append(text); },
        [&](const Placeholder& h) {
            std::string s;
            if (static_cast<std::size_t>(h.index) >= args.size()) {
                onFault(FormatError(pattern, "placeholder {" + std::to_string(h.index) + "} has no argument (" +
                                                 std::to_string(args.size()) + " given)"));
                out.append(h.raw);
                return;
            }
            try {
                s = Render(args[static_cast<std::size_t>(h.index)], h, pattern);
            } catch (const FormatError& e) {
                // When `onFault` throws, the exception leaves from this handler and is not caught
                // again by the same try.
                onFault(e);
                out.append(h.raw);
                return;
            }
            const std::size_t width = static_cast<std::size_t>(std::abs(h.alignment));
            const std::size_t have = Width(s);
            // Text already wider than the alignment is never cut. "ab" gets three spaces in front
            // with {0,5} and three behind with {0,-5}.
            if (have < width) {
                if (h.alignment > 0)
                    s.insert(0, width - have, ' ');
                else
                    s.append(width - have, ' ');
            }
            out += s;
        },
        onFault);
    return out;
}

}  // namespace

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    bool faulty = false;
    std::string out = Fill(pattern, args, [&](const FormatError& e) {
        // The later faults of one call concern the same pattern, so they need not take the mutex
        // again.
        if (!faulty) ReportOnce(e);
        faulty = true;
    });
    return out;
}

std::string FormatArgsStrict(std::string_view pattern, std::span<const FormatArg> args) {
    return Fill(pattern, args, Throw);
}

std::string FormatNumber(long long v, std::string_view format) {
    if (format.empty()) return std::to_string(v);
    // The format stands in for the pattern, so an error names the format itself.
    return Apply(Compile(format, format), FromInteger(v));
}

// A float passed here is promoted to double and so is taken to 15 digits, not the 7 that Render
// uses for a float argument.
std::string FormatNumber(double v, std::string_view format) {
    if (format.empty()) return Shortest(v);
    const NumberFormat nf = Compile(format, format);
    if (nf.integerOnly) throw FormatError(format, "format needs an integer");
    if (!std::isfinite(v)) return NonFinite(v);
    return Apply(nf, FromFloating(v, 15));
}

std::vector<int> PlaceholderIndices(std::string_view pattern) {
    std::vector<int> indices;
    Parse(
        pattern, [](std::string_view) {},
        [&](const Placeholder& h) {
            // The result is dropped; the call is made for its exceptions. Argument types are
            // unknown here, so D on a floating value or a number format on a text goes unnoticed.
            if (h.hasFormat && !h.format.empty()) Compile(h.format, pattern);
            indices.push_back(h.index);
        },
        Throw);
    // std::unique removes adjacent repeats only, so the sort has to come first: "{1} {0} {1}"
    // gives 0, 1.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

}  // namespace loglark
