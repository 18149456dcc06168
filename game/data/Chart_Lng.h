#pragma once
// The language table: text id to text, for the current language.
//
// Files are "Chart/lng_" + suffix. Each line is: id, a tab, the text (cells after a second tab
// are ignored); "\n" written as backslash-n becomes a line feed; the first empty line ends the
// table; a repeated id takes the later text. The table is reloaded only when the language has
// changed since the last load, and it is not cleared first: an id the new file lacks keeps its
// old text.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataError.h"

namespace loglark {

class Chart_Lng {
public:
    // One line of a language file.
    struct Entry {
        int id;
        std::string text;
        int line;
    };

    // Loads the table of the current language unless it is the one loaded last. A fault throws
    // DataError and leaves the table as it was (and the language unloaded, so a later Read
    // tries again).
    static void Read();

    // The text with that id; an id the table lacks is a DataError.
    static std::string GetText(int id);
    static bool HasText(int id);
    // The line of lastResource() that gave the text (its last line for a repeated id); 0 when
    // the text was kept from a file loaded before.
    static int LineOf(int id);

    // The language whose file was loaded last (-1 before any), and the file's resource path.
    static int lastLanguage();
    static const std::string& lastResource();
    static const std::map<int, std::string>& texts();

    // The path of the file of a table suffix: "Chart/lng_en".
    static std::string PathOf(std::string_view suffix);
    // Parses one language file, in line order; `resource` names it in errors. A line that is
    // not valid UTF-8 (or holds a NUL byte) is a DataError. Texts left below the first empty
    // line are not read; `warnings`, when given, is told so.
    static std::vector<Entry> Parse(std::string_view text, const std::string& resource,
                                    std::vector<DataError>* warnings = nullptr);
    // Loads and parses the file of a suffix without touching the table (checks, tools).
    static std::vector<Entry> Load(std::string_view suffix, std::vector<DataError>* warnings = nullptr);

    // Forgets the table and the last language (tests and tools).
    static void Clear();
};

}  // namespace loglark
