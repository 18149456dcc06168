#pragma once
// Splits a text into lines. A line ends at a line feed, a carriage return, or a carriage return
// followed by a line feed; the line-end characters are not part of the line. A text that ends
// with a line end has no empty line after it.

#include <cstddef>
#include <string_view>

namespace loglark {

class LineReader {
public:
    explicit LineReader(std::string_view text) : mText(text) {}

    // The next line, and false at the end of the text. The view points into the text.
    bool Next(std::string_view& line);
    // 1-based number of the line that Next returned last (0 before the first).
    int lineNumber() const { return mLineNumber; }

private:
    std::string_view mText;
    std::size_t mPos = 0;
    int mLineNumber = 0;
};

}  // namespace loglark
