#pragma once
// Loading the game's data for start-up, and the full check behind `loglark --check-data`.

#include <iosfwd>
#include <string_view>
#include <vector>

#include "game/data/Chart_Lng.h"
#include "game/data/DataError.h"

namespace loglark {

// Reads every chart and the current language table (Chart_Reader::ReadChart), then checks what
// the rest of the game relies on: ids 1 to N without gaps, the default character and lantern
// item free, the shop's bonus character present, every name and title of the tables and every
// message present in the loaded language. Throws DataError on the first fault; the game shows
// it and exits rather than run on broken data.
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
