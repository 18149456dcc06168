#pragma once
// WordBreaks: where a line may break inside text of a script that writes no blanks between its
// words (Thai, Lao, Khmer, Myanmar; and Japanese, which may break anywhere but reads better
// between words). Only a dictionary knows where such words end: ICU's break iterators find the
// boundaries, and the text layout breaks there rather than inside a word. Results are cached by
// text, since a best fit lays the same text out at many sizes.

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class WordBreaks {
public:
    WordBreaks() = delete;

    // Scripts whose words only a dictionary can find.
    static bool NeedsDictionary(char32_t c);

    // For a stretch of such text that starts at `offset` of a longer one: breakBefore[offset + i]
    // is set where a line may break before text[i] (0 < i < text.size()); other entries are left
    // alone. Returns false (and sets nothing) when the dictionary is not available.
    static bool Find(std::u32string_view text, std::vector<char>& breakBefore, std::size_t offset = 0);

    // Japanese: kana and kanji, whose lines may break between any two characters, but read
    // badly when one breaks inside a word ("ゲッ|ト", "いま|す"). The dictionary's words of such a
    // stretch: wordStart[offset + i] is set where a word begins at text[i] (0 < i < text.size()),
    // others left alone. False (nothing set) without the dictionary.
    static bool IsJapanese(char32_t c);
    static bool IsKana(char32_t c);
    static bool FindJapaneseWords(std::u32string_view text, std::vector<char>& wordStart, std::size_t offset = 0);

    // Whether the break iterator could be made (ICU and its data are present).
    static bool Available();
};

}  // namespace engine
