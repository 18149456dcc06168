#pragma once
// A fault in the game's data: a chart or language table that is missing, malformed or
// inconsistent. The message names the resource, the line, the column and the offending text, so
// a designer can find it without a debugger. Loading stops at the first one; the game shows the
// message and exits instead of running on half a table.

#include <stdexcept>
#include <string>
#include <string_view>

namespace loglark {

class DataError : public std::runtime_error {
public:
    // `line` is 1-based, 0 when the fault is not on one line; `column` is a column name (or a
    // description such as "id"), empty when the fault is not in one column.
    DataError(std::string resource, int line, std::string column, std::string text, std::string problem);

    const std::string& resource() const { return mResource; }
    int line() const { return mLine; }
    const std::string& column() const { return mColumn; }
    const std::string& text() const { return mText; }
    const std::string& problem() const { return mProblem; }

    // A cell or line as it is shown in a message: quoted, control characters escaped, long
    // texts shortened.
    static std::string Quote(std::string_view text);

private:
    std::string mResource;
    int mLine;
    std::string mColumn;
    std::string mText;
    std::string mProblem;
};

}  // namespace loglark
