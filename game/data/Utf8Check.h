#pragma once
// Finds what keeps a line of a data file from being shown as it was written: bytes that are not
// well-formed UTF-8 (a file saved in a legacy code page such as CP949 or TIS-620) or a NUL byte.
// The text renderer would draw replacement glyphs for them, so the checks name the line instead.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace loglark {

struct Utf8Fault {
    std::size_t offset;   // 0-based byte offset of the first bad byte
    std::string problem;  // "is not valid UTF-8 (byte 5 is 0xB0)", to follow "the line"
};

// The first fault of `text`, or nullopt when it is well-formed UTF-8 without NUL bytes.
// Overlong forms, surrogates and code points beyond U+10FFFF are faults.
std::optional<Utf8Fault> FindUtf8Fault(std::string_view text);

}  // namespace loglark
