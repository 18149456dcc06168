#pragma once
// Loading the game's data for start-up, and the full check behind `loglark --check-data`.
//
// Two kinds of finding. An error is data the game cannot use: what the parsers refuse, a text
// the game asks for that a language file lacks, a message pattern its arguments cannot fill,
// and the few rules the rest of the game relies on (ids 1 to N, the free defaults, the shop's
// bonus character, rewards that really open what they name without charging for it, no amount
// that would take coins away). A warning is data the game reads by its rules but a designer
// probably did not mean: a locked character that nothing opens (Inapp or Null open type), an
// achievement that never completes or gives nothing, an ads character that opens at once, a
// chart without rows, a text id given twice, rows left below an empty line.

#include <iosfwd>
#include <string_view>
#include <vector>

#include "game/data/Chart_Lng.h"
#include "game/data/DataError.h"

namespace loglark {

struct DataFindings {
    std::vector<DataError> errors;
    std::vector<DataError> warnings;

    bool empty() const { return errors.empty() && warnings.empty(); }
    void Append(DataFindings other);
};

// Reads every chart and the current language table (Chart_Reader::ReadChart), then checks the
// tables' rules and the loaded language. Throws DataError on the first error, saying how many
// more there are; the game shows it and exits rather than run on broken data. Warnings do not
// stop it. The other language files are read only by CheckGameData.
void LoadAllTables();

// Loads everything, every language file included, checks every rule, writes a report listing
// each error and warning, and returns true when there is no error (and, when `strict`, no
// warning either). A chart that cannot be read does not stop the checks of the other files.
bool CheckGameData(std::ostream& report, bool strict = false);

// The rule checks, over the loaded tables. FindTableProblems: the four tables among themselves.
// FindLanguageProblems: one parsed language file against the loaded tables and the messages
// (every text present, each message with exactly its placeholders, each fillable with the kinds
// of arguments it is given; empty texts and repeated ids are warnings).
DataFindings FindTableProblems();
DataFindings FindLanguageProblems(const std::vector<Chart_Lng::Entry>& entries, const std::string& resource);

// The text ids the game asks for: every message, every name and title of the loaded tables.
std::vector<int> RequiredTextIds();

// The seven table suffixes.
std::vector<std::string_view> LanguageSuffixes();

}  // namespace loglark
