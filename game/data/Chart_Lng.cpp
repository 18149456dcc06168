/*
 * Turns tab-separated language files into one process-wide map from text id to text, and answers
 * lookups from it. Load fetches a file and hands it to Parse, which does the checking and builds a
 * list of entries without using the shared state. Read merges such a list into the state behind
 * S(), which the lookups then consult. Read has to succeed once before GetText can return
 * anything, since an empty map makes it throw.
 */
#include "game/data/Chart_Lng.h"

#include <limits>

#include "engine/core/Resources.h"
#include "game/data/ChartParser.h"
#include "game/data/DataError.h"
#include "game/data/LineReader.h"
#include "game/data/LocalLanguage.h"
#include "game/data/Utf8Check.h"

namespace loglark {

namespace {

struct State {
    std::map<int, std::string> m_dicLng;
    std::map<int, int> lines;  // id -> line, of the file loaded last
    // -1 means that nothing is loaded. It must never be a real language number, because Read would
    // then take that language as loaded already and return without a table.
    int m_lastLanguage = -1;
    std::string resource;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

State& S() {
    static State s;
    return s;
}

// Only the pair backslash and n is replaced; a backslash before another character, or at the very
// end, is copied as it is. The bound check comes before text[i + 1], so a final backslash does not
// read past the view.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::string Chart_Lng::PathOf(std::string_view suffix) { return "Chart/lng_" + std::string(suffix); }

std::vector<Chart_Lng::Entry> Chart_Lng::Parse(std::string_view text, const std::string& resource,
                                               std::vector<DataError>* warnings) {
    if (text.empty()) throw DataError(resource, 0, "", "", "language file is empty");
    std::vector<Entry> entries;
    LineReader lines(text);
    std::string_view line;
    bool ended = false;
    while (lines.Next(line)) {
        if (line.empty()) {
            ended = true;
            break;
        }
        // Drawn as it stands: a file in a legacy code page would show replacement glyphs.
        if (auto fault = FindUtf8Fault(line))
            throw DataError(resource, lines.lineNumber(), "", "",
                            "the line " + fault->problem + "; save the file as UTF-8");
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            throw DataError(resource, lines.lineNumber(), "", std::string(line),
                            "expected a text id, a tab and the text");
        std::string_view idText = line.substr(0, tab);
        bool range = false;
        auto id =
            ChartParser::ParseInteger(idText, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &range);
        if (!id) {
            std::string problem =
                range ? "the text id does not fit a 32-bit integer" : "the text id is not a whole number";
            // A byte-order mark is valid UTF-8, so it passes the check above and shows up here as
            // part of the first id. An editor may not display it, so the message names it.
            if (lines.lineNumber() == 1 && idText.starts_with(kByteOrderMark))
                problem += " (the file begins with a byte-order mark; save it as UTF-8 without one)";
            throw DataError(resource, lines.lineNumber(), "id", std::string(idText), problem);
        }
        std::string_view rest = line.substr(tab + 1);
        // Without a second tab, find returns npos and substr keeps the whole rest. For "7", tab,
        // "Hi", tab, "note" the text is "Hi".
        rest = rest.substr(0, rest.find('\t'));
        entries.push_back(Entry{static_cast<int>(*id), Unescape(rest), lines.lineNumber()});
    }
    // Each non-empty line either adds an entry or throws, so an empty list means that the table
    // ended before its first text.
    if (entries.empty()) throw DataError(resource, 1, "", "", "language file has no texts (its first line is empty)");
    if (ended && warnings) {
        // Saved now because the loop below moves the reader, and its line number, further down.
        const int emptyLine = lines.lineNumber();
        int dropped = 0, first = 0, last = 0;
        while (lines.Next(line)) {
            if (line.empty()) continue;
            if (dropped++ == 0) first = lines.lineNumber();
            last = lines.lineNumber();
        }
        if (dropped > 0)
            warnings->emplace_back(resource, emptyLine, "", "",
                                   "this empty line ends the table, so " +
                                       (dropped == 1 ? std::string("the text") : std::to_string(dropped) + " texts") +
                                       " below it (line" +
                                       (first == last ? " " + std::to_string(first)
                                                      : "s " + std::to_string(first) + " to " + std::to_string(last)) +
                                       ") " + (dropped == 1 ? "is" : "are") + " not read");
    }
    return entries;
}

std::vector<Chart_Lng::Entry> Chart_Lng::Load(std::string_view suffix, std::vector<DataError>* warnings) {
    std::string path = PathOf(suffix);
    auto text = engine::Resources::TryLoadText(path);
    if (!text)
        throw DataError(path, 0, "", "", "language file is missing (looked in " + engine::Resources::dataDir() + ")");
    return Parse(*text, path, warnings);
}

void Chart_Lng::Read() {
    int language = LocalLanguage::currentLanguage();
    if (S().m_lastLanguage == language) return;
    std::string suffix = LocalLanguage::SuffixOf(language);
    // Parse the whole file before touching the table: a fault must not leave it half replaced.
    std::vector<Entry> entries = Load(suffix);
    // Line numbers belong to one file, so they are cleared while the texts stay. LineOf then gives
    // 0 for a text kept from an earlier file.
    S().lines.clear();
    for (auto& e : entries) {
        S().m_dicLng[e.id] = std::move(e.text);
        S().lines[e.id] = e.line;
    }
    // Set only after Load has succeeded, so a failed Read is not mistaken for a finished one.
    S().m_lastLanguage = language;
    S().resource = PathOf(suffix);
}

std::string Chart_Lng::GetText(int id) {
    auto it = S().m_dicLng.find(id);
    if (it == S().m_dicLng.end())
        throw DataError(
            S().resource.empty() ? "language table" : S().resource, 0, "id", std::to_string(id),
            S().m_dicLng.empty() ? "a text was asked for before the language table was loaded" : "no text has this id");
    return it->second;
}

bool Chart_Lng::HasText(int id) { return S().m_dicLng.count(id) > 0; }

int Chart_Lng::LineOf(int id) {
    auto it = S().lines.find(id);
    return it == S().lines.end() ? 0 : it->second;
}

int Chart_Lng::lastLanguage() { return S().m_lastLanguage; }

const std::string& Chart_Lng::lastResource() { return S().resource; }

// This is the live map, not a copy: a later Read or Clear changes what the caller sees through the
// reference.
const std::map<int, std::string>& Chart_Lng::texts() { return S().m_dicLng; }

void Chart_Lng::Clear() {
    // The language must be reset together with the map, or the next Read for the same language
    // would return early and leave the table empty.
    S().m_dicLng.clear();
    S().lines.clear();
    S().m_lastLanguage = -1;
    S().resource.clear();
}

}  // namespace loglark
