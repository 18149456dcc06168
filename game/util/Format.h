#pragma once
// Composite formatting, the one place where "{0}" patterns of the language tables, the display
// formats and the time texts are filled in.
//
//   Format("{0}/{1}", 2, 5)            -> "2/5"
//   Format("{0:00}:{1:00}", 4, 7)      -> "04:07"
//   Format("{0:#,##0}", 1234567)       -> "1,234,567"
//   Format("{0:00.0}", 5.26)           -> "05.3"
//   Format("{{{0}}}", "x")             -> "{x}"
//
// A placeholder is {index[,alignment][:format]}. The format is a custom number format:
// '0' digit or zero, '#' digit or nothing, '.' decimal point, ',' thousands grouping between
// digit places (or, right before the point or the end, a division by 1000), '%' times 100,
// "\x" and '...' / "..." literals, anything else literal; or a standard one: N<d> (grouped),
// F<d> (fixed), D<d> (at least d digits, integers only). Halves round away from zero; a double
// is first taken to 15 significant digits and a float to 7, so 2.675 shows as 2.68 and not as
// its binary neighbour 2.67. A negative number that rounds to zero shows without its sign.
//
// Patterns come from the language tables, so Format never throws: a fault of the pattern (a
// lone brace, an index without an argument, a number format on a text, an unknown standard
// format) shows that brace or placeholder as written, fills the rest, and logs a warning once
// per pattern. FormatStrict throws FormatError naming the pattern instead, for checks and tools.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace loglark {

class FormatError : public std::runtime_error {
public:
    FormatError(std::string_view pattern, const std::string& what);
    const std::string& pattern() const { return mPattern; }

private:
    std::string mPattern;
};

// One argument of a pattern. Texts are viewed, not copied: an argument lives as long as the
// Format call that made it.
class FormatArg {
public:
    using Value = std::variant<long long, unsigned long long, double, float, std::string_view>;

    FormatArg(int v) : mValue(static_cast<long long>(v)) {}
    FormatArg(long v) : mValue(static_cast<long long>(v)) {}
    FormatArg(long long v) : mValue(v) {}
    FormatArg(unsigned v) : mValue(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long v) : mValue(static_cast<unsigned long long>(v)) {}
    FormatArg(unsigned long long v) : mValue(v) {}
    FormatArg(double v) : mValue(v) {}
    FormatArg(float v) : mValue(v) {}
    FormatArg(const std::string& v) : mValue(std::string_view(v)) {}
    FormatArg(std::string_view v) : mValue(v) {}
    FormatArg(const char* v) : mValue(std::string_view(v ? v : "")) {}
    // A bool or a char would silently become a number.
    FormatArg(bool) = delete;
    FormatArg(char) = delete;

    const Value& value() const { return mValue; }

private:
    Value mValue;
};

// Fills `pattern` with `args`; a fault shows as written (see above) and never throws.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);
// The same, but a fault throws FormatError.
std::string FormatArgsStrict(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

template <typename... Args>
std::string FormatStrict(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgsStrict(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgsStrict(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

// Formats one number with a format as written after the ':' of a placeholder ("00.0",
// "#,##0", "N0"); throws FormatError naming the format.
std::string FormatNumber(long long v, std::string_view format);
std::string FormatNumber(double v, std::string_view format);

// The placeholder indices `pattern` uses, ascending, each once. Checks the whole pattern as
// Format does (braces, numbers, formats) and throws FormatError on a fault, so a data checker
// can compare the result with the arguments a text is given.
std::vector<int> PlaceholderIndices(std::string_view pattern);

}  // namespace loglark
