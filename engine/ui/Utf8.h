#pragma once
// Utf8: decoding and encoding of UTF-8 text, one code point at a time. Malformed bytes decode
// as U+FFFD so that text from a file can never stall or overrun a layout.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point starting at `index`, moving `index` past it. At or past the end it gives 0
    // and leaves `index` at the end.
    static char32_t Next(std::string_view text, std::size_t& index);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static std::size_t Length(std::string_view text);
};

}  // namespace engine
