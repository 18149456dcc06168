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

    // The language whose file was loaded last (-1 before any), and the file's resource path.
    static int lastLanguage();
    static const std::string& lastResource();
    static const std::map<int, std::string>& texts();

    // The path of the file of a table suffix: "Chart/lng_en".
    static std::string PathOf(std::string_view suffix);
    // Parses one language file, in line order; `resource` names it in errors.
    static std::vector<Entry> Parse(std::string_view text, const std::string& resource);
    // Loads and parses the file of a suffix without touching the table (checks, tools).
    static std::vector<Entry> Load(std::string_view suffix);

    // Forgets the table and the last language (tests and tools).
    static void Clear();
};

}  // namespace loglark
