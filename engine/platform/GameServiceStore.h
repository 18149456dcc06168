#pragma once
// GameServiceStore: what the local game service keeps, as a server would: its player (id and
// name), the leaderboards (one best score per player on each board), the unlocked achievements,
// and the reports kept while the player was signed out. Small text files in one folder, or
// memory alone when the folder is empty (tests, replays).
//
// Best-score rules: a score replaces a player's entry only when it is higher; a board is ranked
// by score (highest first), then by who got there first, and keeps its best kMaxEntries
// entries. Ids of boards and achievements are 1 to 128 printable ASCII characters without
// blanks; a score below 0 or above kMaxScore (the game's scores are 32-bit) is refused, from a
// report as from a file.
//
// A file that cannot be used in part (a bad line, another format) keeps its good lines and is
// copied aside as "<file>.damaged-<time>" before it is next written; one that cannot be read at
// all (a link, not a regular file, too large: see FolderFile) is moved aside under that name. A
// file that cannot be written keeps the change in memory and is written again at the next Save. Problems go to the
// caller's notes, never to the log directly: the store lives on the service's thread.
//
// Not thread-aware: one thread owns a store.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class GameServiceStore {
public:
    struct Player {
        std::string id;
        std::string name;
    };
    struct Score {
        std::string playerId;
        std::string playerName;
        long long value = 0;
        std::int64_t time = 0;  // seconds since 1970, UTC
    };
    struct Achievement {
        std::string id;
        std::int64_t time = 0;
    };
    enum class ScoreResult { NewBest, NotBetter, OffTheBoard, Refused };
    using Notes = std::vector<std::pair<LogLevel, std::string>>;

    static constexpr std::size_t kMaxEntries = 100;
    static constexpr long long kMaxScore = 2147483647;
    static constexpr std::size_t kMaxNameLength = 32;
    static constexpr const char* kPlayerFile = "player.txt";
    static constexpr const char* kLeaderboardFile = "leaderboard.txt";
    static constexpr const char* kAchievementsFile = "achievements.txt";
    static constexpr const char* kKeptFile = "kept-reports.txt";

    explicit GameServiceStore(std::filesystem::path folder);

    // Reads the files; later calls do nothing.
    void Load(Notes& notes);

    // The signed-in player: the stored one, or a new one with `newId`; its name becomes `name`
    // (control characters dropped, each byte that is not UTF-8 shown as U+FFFD, at most
    // kMaxNameLength characters, "Player" when empty).
    const Player& SignInPlayer(const std::string& newId, const std::string& name);
    const Player& player() const { return mPlayer; }

    ScoreResult SubmitScore(const std::string& board, const Player& player, long long score, std::int64_t time);
    // True when the achievement was not unlocked before.
    bool Unlock(const std::string& id, std::int64_t time);

    // Reports made while signed out: the best score per board, each achievement once. False
    // when the report is refused (a bad id or a negative score).
    bool KeepScore(const std::string& board, long long score);
    bool KeepAchievement(const std::string& id);
    // Sends every kept report as `player`; how many there were.
    int SendKept(const Player& player, std::int64_t time);
    int keptCount() const;

    // Writes what changed since the last good write.
    void Save(Notes& notes);

    // A board, ranked; empty when nobody scored on it.
    std::vector<Score> Board(const std::string& board) const;
    const std::map<std::string, std::vector<Score>>& boards() const { return mBoards; }
    const std::vector<Achievement>& achievements() const { return mAchievements; }

    static bool IsId(std::string_view id);
    static bool IsScore(long long score) { return score >= 0 && score <= kMaxScore; }
    static std::string CleanName(std::string_view name);

private:
    std::filesystem::path File(const char* name) const { return mFolder / name; }
    // The service's folder is opened inside the one that holds it, so that it is not followed
    // either when it is a link.
    std::filesystem::path Root() const { return mFolder.parent_path(); }
    std::filesystem::path Name(const char* name) const { return mFolder.filename() / name; }
    // Reads one file's lines after its header; bad lines are notes, and the file is copied aside.
    template <class OnLine>
    void ReadFile(const char* name, std::string_view header, Notes& notes, OnLine onLine);
    void WriteFile(const char* name, const std::string& text, bool& dirty, Notes& notes);

    std::filesystem::path mFolder;
    bool mLoaded = false;
    Player mPlayer;
    std::map<std::string, std::vector<Score>> mBoards;
    std::vector<Achievement> mAchievements;              // in the order they were unlocked
    std::set<std::string, std::less<>> mAchievementIds;  // the ids of mAchievements
    std::map<std::string, long long> mKeptScores;
    std::vector<std::string> mKeptAchievements;
    std::set<std::string, std::less<>> mKeptAchievementIds;
    bool mDirtyPlayer = false;
    bool mDirtyBoards = false;
    bool mDirtyAchievements = false;
    bool mDirtyKept = false;
};

}  // namespace engine
