/*
 * Converts between UTF-8 bytes and code points, keeping no state but the caller's index. Length
 * counts by running Next, so it agrees with a decoding loop on malformed text too. Append writes
 * only forms that Next accepts.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0u) == 0x80u; }
}  // namespace

char32_t Utf8::Next(std::string_view text, std::size_t& index) {
    if (index >= text.size()) {
        index = text.size();
        return 0;
    }
    const auto c0 = static_cast<unsigned char>(text[index]);
    if (c0 < 0x80u) {
        ++index;
        return c0;
    }
    int length;
    char32_t cp;
    // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused.
    char32_t minimum;
    if ((c0 & 0xE0u) == 0xC0u) {
        length = 2, cp = c0 & 0x1Fu, minimum = 0x80;
    } else if ((c0 & 0xF0u) == 0xE0u) {
        length = 3, cp = c0 & 0x0Fu, minimum = 0x800;
    } else if ((c0 & 0xF8u) == 0xF0u) {
        length = 4, cp = c0 & 0x07u, minimum = 0x10000;
    } else {
        ++index;  // a stray continuation byte or an invalid lead byte
        return kReplacement;
    }
    std::size_t i = index + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) {
            // In E2 82 41 this stops at 41, so the letter A is still read. The lead byte is
            // already passed, so the index has moved on.
            index = i;  // resynchronise on the byte that broke the sequence
            return kReplacement;
        }
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    // Passed whole even if refused below: ED A0 80 gives one replacement, not three.
    index = i;
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Must precede the choice of length, since the replacement takes three bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t n = 0;
    // Next advances i itself.
    for (std::size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

}  // namespace engine
