/*
 * Steps through a text one whole character at a time and stops at the first NUL or malformed
 * sequence. SequenceLength judges the character at a position, and FindUtf8Fault moves on by that
 * length, so it never starts in the middle of a good one.
 */
#include "game/data/Utf8Check.h"

#include <cstdio>

namespace loglark {

namespace {

std::string Hex(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// The length of the well-formed sequence at `i`, or 0 when there is none.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    // A plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;  // range of the second byte; the rest are always 80..BF
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;  // overlong
        if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;  // overlong
        if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
        // Stray continuation bytes, C0, C1 and F5 to FF cannot start a character.
        return 0;
    }
    // This must come before the reads below, which would otherwise run past a sequence cut off by
    // the end.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::optional<Utf8Fault> FindUtf8Fault(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0') return Utf8Fault{i, "holds a NUL byte (byte " + std::to_string(i + 1) + ")"};
        const std::size_t n = SequenceLength(text, i);
        // The first byte gets the blame even when a later one is wrong: E0 80 80 at offset 4 is
        // reported as byte 5, 0xE0.
        if (n == 0)
            return Utf8Fault{i, "is not valid UTF-8 (byte " + std::to_string(i + 1) + " is " +
                                    Hex(static_cast<unsigned char>(text[i])) + ")"};
        i += n;
    }
    return std::nullopt;
}

}  // namespace loglark
