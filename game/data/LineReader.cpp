/*
 * Cuts one line per call off the text, without copying it.
 */
#include "game/data/LineReader.h"

namespace loglark {

bool LineReader::Next(std::string_view& line) {
    if (mPos >= mText.size()) return false;
    std::size_t end = mText.find_first_of("\r\n", mPos);
    if (end == std::string_view::npos) {
        line = mText.substr(mPos);
        mPos = mText.size();
    } else {
        line = mText.substr(mPos, end - mPos);
        mPos = end + 1;
        // In "a\r\nb" the position goes from 1 to 3, so the pair ends one line, not two.
        if (mText[end] == '\r' && mPos < mText.size() && mText[mPos] == '\n') ++mPos;
    }
    ++mLineNumber;
    return true;
}

}  // namespace loglark
