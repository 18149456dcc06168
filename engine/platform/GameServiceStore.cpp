/*
 * Keeps the service's state in memory and mirrors it in four tab-separated text files, each
 * starting with its own header line. Load fills the maps and lists through ReadFile, which hands
 * the split lines to a parser for each file; later changes are made in memory and set a dirty
 * flag, and Save rewrites each flagged file whole. Load has to come before any change, since it
 * adds to what is in memory and ends by clearing the flag of the kept reports. Those reports reach
 * the boards and achievements through SendKept.
 */
#include "engine/platform/GameServiceStore.h"

#include <algorithm>

#include "engine/platform/FolderFile.h"
#include "engine/platform/TextFields.h"

namespace engine {

namespace {

// Each must equal the first line of its file exactly. Change one, and ReadFile takes no line from
// files written under the old header: it copies them aside and starts empty.
constexpr std::string_view kPlayerHeader = "loglark-game-service-player 1";
constexpr std::string_view kLeaderboardHeader = "loglark-leaderboard 1";
constexpr std::string_view kAchievementsHeader = "loglark-achievements 1";
constexpr std::string_view kKeptHeader = "loglark-kept-reports 1";

using textfields::ParseNumber;
using textfields::SplitTabs;

// Highest first; on a tie, whoever got there first; then by id, so the order is total.
bool Ranks(const GameServiceStore::Score& a, const GameServiceStore::Score& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.time != b.time) return a.time < b.time;
    return a.playerId < b.playerId;
}

// The length of the well-formed UTF-8 character at `i` (a lead byte and its continuations, no
// overlong form, surrogate or value past U+10FFFF), or 0 when the bytes there are not one.
std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // The narrowed second byte does the refusing: E0 80 80 is overlong and falls below A0, ED A0
    // 80 would be the surrogate U+D800 and lies above 9F, F4 90 80 80 would be U+110000 and lies
    // above 8F. C0, C1, F5 and up, and a stray continuation byte fall to the last branch.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c == 0xE0)
        n = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC)
        n = 3;
    else if (c == 0xED)
        n = 3, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF)
        n = 3;
    else if (c == 0xF0)
        n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3)
        n = 4;
    else if (c == 0xF4)
        n = 4, hi = 0x8F;
    else
        return 0;
    if (i + n > s.size() || at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

GameServiceStore::GameServiceStore(std::filesystem::path folder) : mFolder(std::move(folder)) {
    // A path ending in a slash has an empty filename: "data/service/" becomes "data/service", so
    // that Root gives "data" and Name gives "service/player.txt".
    if (!mFolder.empty() && mFolder.filename().empty()) mFolder = mFolder.parent_path();
}

bool GameServiceStore::IsId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    // Tabs and line breaks are ruled out too, so an id fits in one field of the files. A byte
    // above 127 fails whether char is signed or not.
    return std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

std::string GameServiceStore::CleanName(std::string_view name) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto u = static_cast<unsigned char>(name[i]);
        const std::size_t n = Utf8CharLength(name, i);
        // C0 and C1 controls and DEL go; a byte that is not UTF-8 shows as U+FFFD, so the board
        // and its file hold text only.
        const bool c1 = n == 2 && u == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        const bool control = u < 0x20 || u == 0x7F || c1;
        if (!control) {
            // Counts the characters kept, not bytes: the 33rd ends the loop, and dropped controls
            // do not count. 32 four-byte characters give 128 bytes.
            if (chars++ == kMaxNameLength) break;
            if (n == 0)
                out += "\xEF\xBF\xBD";
            else
                out.append(name.substr(i, n));
        }
        // A bad byte advances by one, so three bad bytes show as three marks and the next good
        // character is still found.
        i += n == 0 ? 1 : n;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "Player";
    out.erase(0, first);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

template <class OnLine>
void GameServiceStore::ReadFile(const char* name, std::string_view header, Notes& notes, OnLine onLine) {
    const std::filesystem::path path = File(name);
    std::string error;
    const std::optional<std::string> text = FolderFile::Read(Root(), Name(name), FolderFile::kStateMaxBytes, &error);
    if (!text) {
        if (error.empty()) return;
        // Kept aside, not written over at the next change.
        std::string why;
        const std::filesystem::path aside = FolderFile::SetAside(Root(), Name(name), &why);
        notes.emplace_back(LogLevel::Warning,
                           error + "; the service starts without it" +
                               (aside.empty() ? " (" + why + ")" : "; the file is kept as " + aside.string()));
        return;
    }
    std::string_view rest = *text;
    int number = 0;
    int bad = 0;
    bool headerSeen = false;
    while (!rest.empty()) {
        ++number;
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line break is still read: end is npos, line takes all of rest, and
        // rest becomes empty.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerSeen) {
            headerSeen = true;
            if (line != header) {
                notes.emplace_back(LogLevel::Warning, path.string() + ":1: not a file of this service (\"" +
                                                          std::string(header) + "\" expected); nothing of it is used");
                bad = number;
                break;
            }
            continue;
        }
        if (line.empty()) continue;
        if (!onLine(SplitTabs(line))) {
            notes.emplace_back(LogLevel::Warning,
                               path.string() + ":" + std::to_string(number) + ": unreadable line skipped");
            ++bad;
        }
    }
    // The original stays in place here and only a copy is made. The copy holds the full text as
    // read, since a later Save writes the file without the bad lines.
    if (bad > 0) {
        const std::filesystem::path copy = FolderFile::DamagedName(Name(name));
        if (FolderFile::Write(Root(), copy, *text, &error))
            notes.emplace_back(LogLevel::Warning, path.string() + " is kept as " + (Root() / copy).string() +
                                                      " before the service writes it again");
        else
            notes.emplace_back(LogLevel::Warning, error);
    }
}

void GameServiceStore::Load(Notes& notes) {
    if (mLoaded) return;
    mLoaded = true;
    if (mFolder.empty()) return;

    ReadFile(kPlayerFile, kPlayerHeader, notes, [&](const std::vector<std::string_view>& f) {
        if (f.size() != 2) return false;
        if (f[0] == "id" && IsId(f[1]))
            mPlayer.id = std::string(f[1]);
        else if (f[0] == "name")
            mPlayer.name = CleanName(f[1]);
        else
            return false;
        return true;
    });
    // Where each player stands on each board while reading: a file of many lines reads in
    // n log n, not n squared.
    std::map<std::string, std::map<std::string, std::size_t, std::less<>>, std::less<>> seen;
    ReadFile(kLeaderboardFile, kLeaderboardHeader, notes, [&](const std::vector<std::string_view>& f) {
        Score s;
        if (f.size() != 5 || !IsId(f[0]) || !IsId(f[1]) || !ParseNumber(f[2], s.value) || !IsScore(s.value) ||
            !ParseNumber(f[3], s.time))
            return false;
        s.playerId = std::string(f[1]);
        s.playerName = CleanName(f[4]);
        auto& board = mBoards[std::string(f[0])];
        auto& at = seen[std::string(f[0])];
        // board.size() is the index the entry gets if it is pushed next. For a player seen before,
        // try_emplace leaves the old index and a higher score takes that slot; on equal scores the
        // first line stays. The indexes hold because nothing is sorted or removed until the whole
        // file is read.
        const auto [same, fresh] = at.try_emplace(s.playerId, board.size());
        if (fresh)
            board.push_back(std::move(s));
        else if (s.value > board[same->second].value)
            board[same->second] = std::move(s);
        return true;
    });
    seen.clear();
    for (auto& [id, board] : mBoards) {
        std::sort(board.begin(), board.end(), Ranks);
        if (board.size() > kMaxEntries) board.resize(kMaxEntries);
    }
    ReadFile(kAchievementsFile, kAchievementsHeader, notes, [&](const std::vector<std::string_view>& f) {
        Achievement a;
        if (f.size() != 2 || !IsId(f[0]) || !ParseNumber(f[1], a.time)) return false;
        a.id = std::string(f[0]);
        if (mAchievementIds.insert(a.id).second) mAchievements.push_back(std::move(a));
        return true;
    });
    // Goes through the same methods as live reports, so ids and scores are checked and repeats
    // merged. Both methods set mDirtyKept, which is why it is cleared afterwards.
    ReadFile(kKeptFile, kKeptHeader, notes, [&](const std::vector<std::string_view>& f) {
        long long v = 0;
        if (f.size() == 3 && f[0] == "score" && ParseNumber(f[2], v)) return KeepScore(std::string(f[1]), v);
        if (f.size() == 2 && f[0] == "achievement") return KeepAchievement(std::string(f[1]));
        return false;
    });
    // Reading is not a change: nothing needs writing yet.
    mDirtyKept = false;
}

const GameServiceStore::Player& GameServiceStore::SignInPlayer(const std::string& newId, const std::string& name) {
    // A stored id is kept and newId is used only when there is none, so the player keeps their
    // board entries across sessions.
    if (mPlayer.id.empty()) {
        mPlayer.id = newId;
        mDirtyPlayer = true;
    }
    // Compared after cleaning, or a name that cleaning changes would count as new at each sign-in
    // and be written again.
    const std::string clean = CleanName(name);
    if (mPlayer.name != clean) {
        mPlayer.name = clean;
        mDirtyPlayer = true;
    }
    return mPlayer;
}

GameServiceStore::ScoreResult GameServiceStore::SubmitScore(const std::string& boardId, const Player& player,
                                                            long long score, std::int64_t time) {
    if (!IsId(boardId) || !IsId(player.id) || !IsScore(score)) return ScoreResult::Refused;
    std::vector<Score>& board = mBoards[boardId];
    auto mine = std::find_if(board.begin(), board.end(), [&](const Score& s) { return s.playerId == player.id; });
    if (mine != board.end()) {
        if (score <= mine->value) {
            // A new name still shows at once.
            if (mine->playerName != player.name) {
                mine->playerName = player.name;
                mDirtyBoards = true;
            }
            return ScoreResult::NotBetter;
        }
        // Taken out first so that the player has one entry. That leaves at most 99 others, so an
        // improved score always finds a place within the 100.
        board.erase(mine);
    }
    Score entry{player.id, player.name, score, time};
    // upper_bound puts the entry after those that rank above it. With 900, 700 and 700 on the
    // board, a new 700 with a later time goes to index 3. On a full board, index 100 means it
    // ranks below everyone.
    const auto at = std::upper_bound(board.begin(), board.end(), entry, Ranks);
    if (static_cast<std::size_t>(at - board.begin()) >= kMaxEntries) {
        if (board.empty()) mBoards.erase(boardId);
        return ScoreResult::OffTheBoard;
    }
    board.insert(at, std::move(entry));
    if (board.size() > kMaxEntries) board.resize(kMaxEntries);
    mDirtyBoards = true;
    return ScoreResult::NewBest;
}

bool GameServiceStore::Unlock(const std::string& id, std::int64_t time) {
    if (!IsId(id)) return false;
    if (!mAchievementIds.insert(id).second) return false;
    mAchievements.push_back({id, time});
    mDirtyAchievements = true;
    return true;
}

bool GameServiceStore::KeepScore(const std::string& board, long long score) {
    if (!IsId(board) || !IsScore(score)) return false;
    // After 300, a report of 200 leaves 300 and one of 400 replaces it. True means accepted, not
    // improved.
    auto [it, added] = mKeptScores.try_emplace(board, score);
    if (!added && score > it->second) it->second = score;
    mDirtyKept = true;
    return true;
}

bool GameServiceStore::KeepAchievement(const std::string& id) {
    if (!IsId(id)) return false;
    if (mKeptAchievementIds.insert(id).second) {
        mKeptAchievements.push_back(id);
        mDirtyKept = true;
    }
    return true;
}

int GameServiceStore::SendKept(const Player& player, std::int64_t time) {
    const int n = keptCount();
    // The reports all get the time of sending, as none was kept with them. One that does not beat
    // the player's entry is dropped, since the results are not looked at.
    for (const auto& [board, score] : mKeptScores) SubmitScore(board, player, score, time);
    for (const std::string& id : mKeptAchievements) Unlock(id, time);
    // The file still lists the reports just sent. Save has to rewrite it with the header alone, or
    // the next Load would bring them back.
    if (n > 0) mDirtyKept = true;
    mKeptScores.clear();
    mKeptAchievements.clear();
    mKeptAchievementIds.clear();
    return n;
}

int GameServiceStore::keptCount() const { return static_cast<int>(mKeptScores.size() + mKeptAchievements.size()); }

std::vector<GameServiceStore::Score> GameServiceStore::Board(const std::string& board) const {
    const auto it = mBoards.find(board);
    return it == mBoards.end() ? std::vector<Score>() : it->second;
}

void GameServiceStore::WriteFile(const char* name, const std::string& text, bool& dirty, Notes& notes) {
    if (!dirty) return;
    if (mFolder.empty()) {
        dirty = false;
        return;
    }
    std::string error;
    // dirty refers to the store's own flag. With a folder, only a good write clears it, so a
    // failure leaves the file due at the next Save.
    if (FolderFile::Write(Root(), Name(name), text, &error)) {
        dirty = false;
        return;
    }
    notes.emplace_back(LogLevel::Warning, error + "; the service keeps it and writes it again at its next change");
}

void GameServiceStore::Save(Notes& notes) {
    if (mDirtyPlayer) {
        std::string t = std::string(kPlayerHeader) + "\n";
        t += "id\t" + mPlayer.id + "\n";
        t += "name\t" + mPlayer.name + "\n";
        WriteFile(kPlayerFile, t, mDirtyPlayer, notes);
    }
    if (mDirtyBoards) {
        std::string t = std::string(kLeaderboardHeader) + "\n";
        // The field order has to match the checks in Load: board, player id, score, time, name.
        for (const auto& [board, scores] : mBoards)
            for (const Score& s : scores)
                t += board + "\t" + s.playerId + "\t" + std::to_string(s.value) + "\t" + std::to_string(s.time) + "\t" +
                     s.playerName + "\n";
        WriteFile(kLeaderboardFile, t, mDirtyBoards, notes);
    }
    if (mDirtyAchievements) {
        std::string t = std::string(kAchievementsHeader) + "\n";
        for (const Achievement& a : mAchievements) t += a.id + "\t" + std::to_string(a.time) + "\n";
        WriteFile(kAchievementsFile, t, mDirtyAchievements, notes);
    }
    if (mDirtyKept) {
        std::string t = std::string(kKeptHeader) + "\n";
        for (const auto& [board, score] : mKeptScores) t += "score\t" + board + "\t" + std::to_string(score) + "\n";
        for (const std::string& id : mKeptAchievements) t += "achievement\t" + id + "\n";
        WriteFile(kKeptFile, t, mDirtyKept, notes);
    }
}

}  // namespace engine
