#pragma once
// Turns one chart (a tab-separated text resource) into rows of cells addressed by column name.
//
//   auto p = ChartParser::Read("Chart/chart_item");
//   while (p.Next()) { int id = p.GetInt("id"); ... }
//
// The first line is the header (even when it begins with "//"); every following line is a row,
// except lines beginning with "//"; the first empty line ends the chart. Cells are neither
// trimmed nor unquoted. Every fault (a missing or empty chart, a duplicate column, a column or
// cell that is not there, a cell that does not convert, a read outside the rows) throws a
// DataError naming the chart, the line, the column and the text. What parses but was probably
// not meant (rows left below an empty line, a line that is not UTF-8) is kept in warnings().

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataError.h"

namespace loglark {

class ChartParser {
public:
    ChartParser() = default;

    // Loads the text resource at `path` and parses it.
    static ChartParser Read(std::string_view path);

    // Parses `text`; `resource` names it in error messages. Replaces whatever was parsed before.
    void Parsing(std::string_view text, std::string resource = "chart");

    // Moves to the next row; false once every row has been visited.
    bool Next();

    bool GetExist(std::string_view key) const;
    int GetInt(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    // True only for the cell "1".
    bool GetBool(std::string_view key) const;

    // Drops the header and the rows; the parser cannot be read afterwards.
    void Close();

    // The number of data rows, the current row position (-1 before the first Next) and the
    // file line of the current row (0 when there is none).
    int rowCount() const { return static_cast<int>(mListDatas.size()); }
    int index() const { return mIndex; }
    int currentLine() const;
    const std::string& resource() const { return mResource; }
    // What the last Parsing read but a designer probably did not mean, by line.
    const std::vector<DataError>& warnings() const { return mWarnings; }

    // Number forms of the cells, shared with the language tables. nullopt when `text` is not of
    // the form; `outOfRange` is set when it is, but does not fit.
    static std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                                    bool* outOfRange = nullptr);
    static std::optional<float> ParseFloat(std::string_view text);

private:
    const std::string& Cell(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view text, std::string problem) const;

    int mIndex = -1;
    std::map<std::string, int, std::less<>> mKeyIndex;
    std::vector<std::vector<std::string>> mListDatas;
    std::vector<int> mLineNumbers;  // file line of each row, for messages
    std::string mResource = "chart";
    std::vector<DataError> mWarnings;
    bool mClosed = false;
};

}  // namespace loglark
