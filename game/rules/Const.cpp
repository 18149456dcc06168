/*
 * Builds the preference keys and the store address, and holds the configurable leaderboard id.
 * Input is checked first, and a bad value throws before a string is returned or the setting
 * changes.
 */
#include "game/rules/Const.h"

#include <stdexcept>

namespace loglark {

namespace {
// Created on first use, so the default is in place however early the setting is read or replaced.
std::string& LeaderBoardSetting() {
    static std::string value(Const::kDefaultLeaderBoard_BestScore);
    return value;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string Const::KeyWithId(std::string_view key, int id) {
    if (id < 0)
        throw std::invalid_argument("preference key \"" + std::string(key) + "\" with negative id " +
                                    std::to_string(id));
    std::string k(key);
    k += std::to_string(id);
    return k;
}

const std::string& Const::LeaderBoard_BestScore() { return LeaderBoardSetting(); }

void Const::SetLeaderBoard_BestScore(std::string_view leaderboardId) {
    bool ok = !leaderboardId.empty() && leaderboardId.size() <= 128;
    // Accepts '!' to '~'. Bytes above ASCII fail whether char is signed (negative) or unsigned
    // (above 0x7f).
    for (char c : leaderboardId) ok = ok && c > ' ' && c < 0x7f;
    if (!ok) throw std::invalid_argument("leaderboard id \"" + std::string(leaderboardId) + "\" is not a valid id");
    LeaderBoardSetting() = std::string(leaderboardId);
}

bool Const::IsPackageName(std::string_view packageName) {
    if (packageName.empty()) return false;
    // True while the next character must open a segment. "ab.c1" passes, "ab.1c" fails at the '1',
    // and "ab." fails at the end because the flag is still set.
    bool segmentStart = true;
    for (char c : packageName) {
        if (c == '.') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
        } else if (segmentStart) {
            if (!IsAsciiLetter(c)) return false;
            segmentStart = false;
        } else if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') {
            return false;
        }
    }
    return !segmentStart;
}

std::string Const::GetGoogleStoreUrl(std::string_view packageName) {
    if (!IsPackageName(packageName))
        throw std::invalid_argument("\"" + std::string(packageName) + "\" is not a package name");
    std::string url = "market://details?id=";
    url.append(packageName);
    return url;
}

}  // namespace loglark
