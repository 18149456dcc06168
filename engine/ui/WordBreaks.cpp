#include "engine/ui/WordBreaks.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <unicode/ubrk.h>
#include <unicode/utypes.h>
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {

// Looks texts up by view, so that a text already seen costs no copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view s) const { return std::hash<std::u32string_view>{}(s); }
};

#if defined(__EMSCRIPTEN__)

// In a browser the dictionary is the browser's own (Intl.Segmenter, words): the boundaries, as
// UTF-16 offsets, of text in `locale`; -1 when the browser has no segmenter.
// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, loglark_segment_words, (const char16_t* text, int units, const char* locale, std::uint32_t* out, int max), {
    if (typeof Intl === "undefined" || typeof Intl.Segmenter !== "function") return -1;
    const segmenter = new Intl.Segmenter(UTF8ToString(locale), {granularity: "word"});
    // clang-format on
    let n = 0;
    for (const part of segmenter.segment(UTF16ToString(text, units * 2))) {
        if (part.index <= 0 || n >= max) continue;
        HEAPU32[(out >> 2) + n] = part.index;
        ++n;
    }
    return n;
});

struct Breaker {
    const char* locale;
    int available = -1;  // -1: not asked yet
    std::unordered_map<std::u32string, std::vector<std::uint32_t>, TextHash, std::equal_to<>> cache;

    bool Ready() {
        if (available < 0) available = loglark_segment_words(u"", 0, locale, nullptr, 0) >= 0 ? 1 : 0;
        return available == 1;
    }
    // UTF-16 boundaries of `units` (0 and the end left out).
    void Boundaries(const std::u16string& units, std::vector<std::uint32_t>& out) {
        std::vector<std::uint32_t> found(units.size() + 1);
        const int n = loglark_segment_words(units.data(), static_cast<int>(units.size()), locale, found.data(),
                                            static_cast<int>(found.size()));
        for (int i = 0; i < n; ++i)
            if (found[static_cast<std::size_t>(i)] < units.size()) out.push_back(found[static_cast<std::size_t>(i)]);
    }
};

Breaker& ThisThread() {
    thread_local Breaker breaker{"th", -1, {}};
    return breaker;
}

Breaker& JapaneseWords() {
    thread_local Breaker breaker{"ja", -1, {}};
    return breaker;
}

#else

struct IteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// One iterator of a kind per thread, made on first use; its dictionaries load with it.
struct Breaker {
    UBreakIteratorType type;
    const char* locale;
    std::unique_ptr<UBreakIterator, IteratorCloser> it;
    bool tried = false;
    // Boundaries (code point indices inside the text, 0 and the end left out) by text.
    std::unordered_map<std::u32string, std::vector<std::uint32_t>, TextHash, std::equal_to<>> cache;

    UBreakIterator* Get() {
        if (!tried) {
            tried = true;
            UErrorCode status = U_ZERO_ERROR;
            UBreakIterator* made = ubrk_open(type, locale, nullptr, 0, &status);
            if (U_SUCCESS(status))
                it.reset(made);
            else if (made)
                ubrk_close(made);
        }
        return it.get();
    }
    bool Ready() { return Get() != nullptr; }
    // UTF-16 boundaries of `units` (0 and the end left out).
    void Boundaries(const std::u16string& units, std::vector<std::uint32_t>& out) {
        UBreakIterator* iter = Get();
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(iter, reinterpret_cast<const UChar*>(units.data()), static_cast<std::int32_t>(units.size()),
                     &status);
        if (U_SUCCESS(status)) {
            for (std::int32_t p = ubrk_next(iter); p != UBRK_DONE; p = ubrk_next(iter)) {
                if (p <= 0 || static_cast<std::size_t>(p) >= units.size()) continue;
                out.push_back(static_cast<std::uint32_t>(p));
            }
        }
        // Let go of the text before it goes.
        static const UChar kEmpty[1] = {0};
        status = U_ZERO_ERROR;
        ubrk_setText(iter, kEmpty, 0, &status);
    }
};

// A line iterator: its word ends are where Thai readers expect lines to break.
Breaker& ThisThread() {
    thread_local Breaker breaker{UBRK_LINE, "th", {}, false, {}};
    return breaker;
}

// A word iterator: Japanese lines may break anywhere, so only the words tell where they read well.
Breaker& JapaneseWords() {
    thread_local Breaker breaker{UBRK_WORD, "ja", {}, false, {}};
    return breaker;
}

#endif

// Texts kept before the cache starts over (labels of a few screens, in one language).
constexpr std::size_t kCacheLimit = 512;

void AppendUtf16(char32_t c, std::u16string& out) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

}  // namespace

bool WordBreaks::NeedsDictionary(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0EFF) ||  // Thai, Lao
           (c >= 0x1000 && c <= 0x109F) ||  // Myanmar
           (c >= 0x1780 && c <= 0x17FF) ||  // Khmer
           (c >= 0x19E0 && c <= 0x19FF) ||  // Khmer symbols
           (c >= 0xAA60 && c <= 0xAA7F);    // Myanmar extended
}

bool WordBreaks::Available() { return ThisThread().Ready(); }

namespace {

bool FindWith(Breaker& b, std::u32string_view text, std::vector<char>& marks, std::size_t offset) {
    if (!b.Ready()) return false;
    if (text.size() < 2) return true;
    auto found = b.cache.find(text);
    if (found == b.cache.end()) {
        std::u16string units;
        std::vector<std::uint32_t> indexOf;  // code point index of each UTF-16 unit
        units.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            AppendUtf16(text[i], units);
            indexOf.resize(units.size(), static_cast<std::uint32_t>(i));
        }
        std::vector<std::uint32_t> bounds;
        b.Boundaries(units, bounds);
        for (std::uint32_t& p : bounds) p = indexOf[p];
        if (b.cache.size() >= kCacheLimit) b.cache.clear();
        found = b.cache.emplace(std::u32string(text), std::move(bounds)).first;
    }
    for (std::uint32_t i : found->second)
        if (offset + i < marks.size()) marks[offset + i] = 1;
    return true;
}

}  // namespace

bool WordBreaks::Find(std::u32string_view text, std::vector<char>& breakBefore, std::size_t offset) {
    return FindWith(ThisThread(), text, breakBefore, offset);
}

bool WordBreaks::IsKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x30FF && c != 0x30FB) ||  // hiragana, katakana (not the middle dot)
           (c >= 0x31F0 && c <= 0x31FF) ||                 // small katakana
           (c >= 0xFF66 && c <= 0xFF9F);                   // half-width katakana
}

bool WordBreaks::IsJapanese(char32_t c) {
    return IsKana(c) || c == 0x3005 ||                                      // the kanji repetition mark
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||  // kanji
           (c >= 0xF900 && c <= 0xFAFF);
}

bool WordBreaks::FindJapaneseWords(std::u32string_view text, std::vector<char>& wordStart, std::size_t offset) {
    return FindWith(JapaneseWords(), text, wordStart, offset);
}

}  // namespace engine
