/*
 * Turns the known parts of a data fault into one message and keeps each part for the accessors.
 * The constructor hands its arguments to Compose, which skips parts that are empty or zero and
 * passes the offending text through Quote.
 */
#include "game/data/DataError.h"

#include <cstdio>

namespace loglark {

namespace {

std::string Compose(const std::string& resource, int line, const std::string& column, const std::string& text,
                    const std::string& problem) {
    std::string m = resource.empty() ? std::string("data") : resource;
    if (line > 0) m += ", line " + std::to_string(line);
    if (!column.empty()) m += ", column \"" + column + "\"";
    if (!text.empty()) m += ", text " + DataError::Quote(text);
    return m + ": " + problem;
}

}  // namespace

// The base class is initialised first, so Compose reads the strings before the members move them
// away.
DataError::DataError(std::string resource, int line, std::string column, std::string text, std::string problem)
    : std::runtime_error(Compose(resource, line, column, text, problem)),
      mResource(std::move(resource)),
      mLine(line),
      mColumn(std::move(column)),
      mText(std::move(text)),
      mProblem(std::move(problem)) {}

std::string DataError::Quote(std::string_view text) {
    constexpr std::size_t kMax = 80;
    std::string out = "\"";
    std::size_t shown = 0;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        bool continuation = (u & 0xC0) == 0x80;  // cut between characters, not inside one
        // The limit counts characters, with an escape as one. Exactly 80 characters pass whole;
        // the 81st brings the dots.
        if (shown == kMax && !continuation) {
            out += "...";
            break;
        }
        if (continuation) {
            out += c;
            continue;
        }
        if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '"') {
            out += "\\\"";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
        ++shown;
    }
    out += '"';
    return out;
}

}  // namespace loglark
