/*
 * Turns tab-separated text into rows of string cells and converts a cell only when a getter asks
 * for it. Parsing fills a map from column name to position plus two parallel vectors, the rows and
 * their file lines. Next moves a shared cursor over them, and the getters go through Cell, which
 * checks the cursor and the column before handing out text. Next must therefore succeed before a
 * getter is called. Conversion failures end in Fail, which adds the chart and the current line to
 * the error.
 */
#include "game/data/ChartParser.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Resources.h"
#include "engine/math/FloatChars.h"
#include "game/data/DataError.h"
#include "game/data/LineReader.h"
#include "game/data/Utf8Check.h"

namespace loglark {

namespace {

// Empty cells are kept so that positions stay aligned with the header: "a", tab, tab, "b" gives
// three cells, and a trailing tab gives an empty last one. The result holds at least one cell.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lines(int first, int last) {
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

ChartParser ChartParser::Read(std::string_view path) {
    auto text = engine::Resources::TryLoadText(path);
    if (!text)
        throw DataError(std::string(path), 0, "", "",
                        "chart resource is missing (looked in " + engine::Resources::dataDir() + ")");
    ChartParser parser;
    parser.Parsing(*text, std::string(path));
    return parser;
}

// The cells are copied out of the text, so the caller's buffer may go away afterwards. Resetting
// mClosed makes a closed parser usable again.
void ChartParser::Parsing(std::string_view text, std::string resource) {
    mIndex = -1;
    mKeyIndex.clear();
    mListDatas.clear();
    mLineNumbers.clear();
    mResource = std::move(resource);
    mWarnings.clear();
    mClosed = false;

    auto checkText = [&](std::string_view l, int number) {
        // Chart cells are never drawn, so a stray code page is worth a warning, not a refusal.
        if (auto fault = FindUtf8Fault(l))
            mWarnings.emplace_back(mResource, number, "", "", "the line " + fault->problem);
    };
    LineReader lines(text);
    std::string_view line;
    if (!lines.Next(line) || line.empty()) throw DataError(mResource, 1, "", "", "chart is empty (no header line)");
    checkText(line, 1);
    std::vector<std::string> header = SplitTabs(line);
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Cells are found by name alone, so a repeated name would leave one of the two columns
        // unreachable.
        if (!mKeyIndex.emplace(header[i], static_cast<int>(i)).second)
            throw DataError(mResource, 1, header[i], "", "the header names this column twice");
    }
    bool ended = false;
    while (lines.Next(line)) {
        if (line.empty()) {
            ended = true;
            break;
        }
        if (line.starts_with("//")) continue;
        checkText(line, lines.lineNumber());
        mListDatas.push_back(SplitTabs(line));
        mLineNumbers.push_back(lines.lineNumber());
    }
    if (!ended) return;
    // The empty line ends the chart; rows below it are easy to lose without noticing.
    const int emptyLine = lines.lineNumber();
    int dropped = 0, first = 0, last = 0;
    while (lines.Next(line)) {
        if (line.empty() || line.starts_with("//")) continue;
        if (dropped++ == 0) first = lines.lineNumber();
        last = lines.lineNumber();
    }
    if (dropped > 0)
        mWarnings.emplace_back(mResource, emptyLine, "", "",
                               "this empty line ends the chart, so " +
                                   (dropped == 1 ? std::string("the row") : std::to_string(dropped) + " rows") +
                                   " below it (" + Lines(first, last) + ") " + (dropped == 1 ? "is" : "are") +
                                   " not read");
}

// The position stops at rowCount(), so further calls keep returning false, and Cell can tell
// "after the last row" from "before the first".
bool ChartParser::Next() {
    if (mClosed) throw DataError(mResource, 0, "", "", "the chart parser was closed");
    if (mIndex < rowCount()) ++mIndex;
    return mIndex < rowCount();
}

int ChartParser::currentLine() const {
    if (mIndex < 0 || mIndex >= rowCount()) return 0;
    return mLineNumbers[static_cast<std::size_t>(mIndex)];
}

bool ChartParser::GetExist(std::string_view key) const { return mKeyIndex.find(key) != mKeyIndex.end(); }

void ChartParser::Fail(std::string_view key, std::string_view text, std::string problem) const {
    throw DataError(mResource, currentLine(), std::string(key), std::string(text), std::move(problem));
}

// The reference points into mListDatas and stays valid only until the next Parsing or Close.
const std::string& ChartParser::Cell(std::string_view key) const {
    if (mClosed) throw DataError(mResource, 0, std::string(key), "", "the chart parser was closed");
    if (mIndex < 0 || mIndex >= rowCount())
        Fail(key, "", mIndex < 0 ? "a cell was read before the first row" : "a cell was read after the last row");
    auto it = mKeyIndex.find(key);
    if (it == mKeyIndex.end()) Fail(key, "", "the chart has no such column");
    const auto& row = mListDatas[static_cast<std::size_t>(mIndex)];
    // A row may be shorter than the header, and that is an error only when a missing cell is asked
    // for. Surplus cells are never looked at.
    if (static_cast<std::size_t>(it->second) >= row.size())
        Fail(key, "",
             "the row has no cell for this column (it has " + std::to_string(row.size()) +
                 " cells, the column is number " + std::to_string(it->second + 1) + ")");
    return row[static_cast<std::size_t>(it->second)];
}

// The whole text must be an optional sign followed by digits; spaces, an empty cell or a lone sign
// give nullopt without setting outOfRange.
std::optional<std::int64_t> ChartParser::ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                                      bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    // Accumulate as a negative number: its range reaches one further than the positive one.
    std::int64_t v = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        // Digits are still checked after an overflow, so a long number with a stray letter is
        // reported as malformed and not as out of range.
        if (!IsDigit(text[i])) return std::nullopt;
        int d = text[i] - '0';
        if (!overflow) {
            // Tests whether v * 10 - d would pass the minimum before computing it, since signed
            // overflow is undefined. Division truncates towards zero, which gives the exact limit:
            // at v = -922337203685477580 a digit 8 still fits and lands on the minimum, while a 9
            // overflows.
            if (v < (std::numeric_limits<std::int64_t>::min() + d) / 10) {
                overflow = true;
            } else {
                v = v * 10 - d;
            }
        }
    }
    if (!overflow && !negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 without a minus sign
        // does not fit.
        if (v == std::numeric_limits<std::int64_t>::min()) {
            overflow = true;
        } else {
            v = -v;
        }
    }
    if (overflow || v < min || v > max) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
    }
    return v;
}

// The form is checked by hand first, which keeps out spellings such as "inf" or "nan" that a
// general number reader may take. "5." and ".5" both pass, "." does not.
std::optional<float> ChartParser::ParseFloat(std::string_view text) {
    // [sign] digits [. digits] | [sign] . digits, then an optional exponent.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // The reader takes no '+', so hand it a normalised copy.
    std::string s;
    // A match needs a digit, so text[0] exists here. The minus sign is copied and a leading point
    // gets a zero: "-.5e2" becomes "-0.5e2", and "+3" becomes "3".
    if (text[0] == '-') s += '-';
    if (text[mantissa] == '.') s += '0';
    s.append(text.substr(mantissa));
    float v = 0;
    auto [end, ec] = engine::FromChars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // Well-formed text can still fail here, for example "1e99", which is beyond the range of a
    // float.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int ChartParser::GetInt(std::string_view key) const {
    const std::string& cell = Cell(key);
    bool range = false;
    auto v =
        ParseInteger(cell, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), &range);
    // ParseInteger returns nullopt for both faults; range tells which message applies.
    if (!v) Fail(key, cell, range ? "the number does not fit a 32-bit integer" : "expected a whole number");
    return static_cast<int>(*v);
}

std::int64_t ChartParser::GetLong(std::string_view key) const {
    const std::string& cell = Cell(key);
    bool range = false;
    auto v =
        ParseInteger(cell, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), &range);
    if (!v) Fail(key, cell, range ? "the number does not fit a 64-bit integer" : "expected a whole number");
    return *v;
}

float ChartParser::GetFloat(std::string_view key) const {
    const std::string& cell = Cell(key);
    auto v = ParseFloat(cell);
    if (!v) Fail(key, cell, "expected a decimal number with '.' as the decimal point");
    return *v;
}

std::string ChartParser::GetString(std::string_view key) const { return Cell(key); }

// Other text, such as "true" or an empty cell, reads as false without an error, but a missing
// column or cell still throws.
bool ChartParser::GetBool(std::string_view key) const { return Cell(key) == "1"; }

// mResource is kept so that a later read can still name the chart in its error.
void ChartParser::Close() {
    mKeyIndex.clear();
    mListDatas.clear();
    mLineNumbers.clear();
    mWarnings.clear();
    mIndex = -1;
    mClosed = true;
}

}  // namespace loglark
