#pragma once
// Loading the game's data for start-up, and the full check behind `loglark --check-data`.

#include <iosfwd>
#include <string_view>
#include <vector>

#include "game/data/Chart_Lng.h"
#include "game/data/DataError.h"

namespace loglark {

// Reads every chart and the current language table (Chart_Reader::ReadChart), then checks the
// tables' rules (FindTableProblems: ids 1 to N without gaps, the defaults free, rewards that
// really open what they name ...) and the loaded language (every name, title and message there,
// each message with its placeholders). Throws DataError on the first fault, saying how many more
// there are; the game shows it and exits rather than run on broken data. The other language
// files are read only by CheckGameData.
void LoadAllTables();

// Loads everything, every language file included, checks the cross-table rules, writes a short
// report and returns true when nothing is wrong.
bool CheckGameData(std::ostream& report);

// The rule checks, over the loaded tables. FindTableProblems: the four tables among themselves.
// FindLanguageProblems: one parsed language file against the loaded tables and the messages
// (every text present, not empty, each id once, each message with exactly its placeholders).
std::vector<DataError> FindTableProblems();
std::vector<DataError> FindLanguageProblems(const std::vector<Chart_Lng::Entry>& entries, const std::string& resource);

// The text ids the game asks for: every message, every name and title of the loaded tables.
std::vector<int> RequiredTextIds();

// The seven table suffixes.
std::vector<std::string_view> LanguageSuffixes();

}  // namespace loglark
