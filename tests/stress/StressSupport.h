#pragma once
// Scaffolding for the tests that run the real program and treat it roughly: a child process of
// the game with its output in files, an independent reader of the player's store, and the
// progress the trace says was saved.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace loglark_stress {

namespace fs = std::filesystem;

// The game executable under test and the repository it was built from.
std::string GameExe();
std::string SourceDir();

// A number from the environment, or `fallback` when the variable is unset or empty.
long long EnvNumber(const char* name, long long fallback);

// One run of the game in a child process; stdout and stderr go to files.
class GameProcess {
public:
    // `environment`: NAME=value settings for the child on top of this process's environment.
    GameProcess(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
                const std::vector<std::string>& environment = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return mPid; }
    // True once the process has ended, with its status in `status`: the exit code, or minus the
    // signal that ended it.
    bool Poll(int* status);
    // SIGKILL, then reaps it. Returns the status as Poll does (-9 unless it had ended already).
    int Kill();
    // Waits for the end.
    int Wait();

private:
    pid_t mPid = -1;
    bool mDone = false;
    int mStatus = 0;
};

// The store file as an outside reader sees it, read without changing it (no checkpoint on
// close, nothing moved aside), and what the game will find in it at its next start.
struct StoreSnapshot {
    std::string error;      // the file could not be opened or read
    std::string integrity;  // PRAGMA integrity_check's answer: "ok" for a sound file
    bool fresh = false;     // no file, or one with no layout yet: a store that holds nothing
    bool fromCopy = false;  // fresh, with the rows of the last good copy that replaces it
    // Every row: the key and its value, typed ("int 57", "real 0.5", "text abc").
    std::map<std::string, std::string> rows;
    bool ok() const { return error.empty() && integrity == "ok"; }
};
StoreSnapshot ReadStore(const fs::path& file);

// The coins, ownership, high score and best map, as held by the store or reported saved by the
// trace. An empty optional is a value never saved.
struct SavedProgress {
    std::optional<long long> coins;  // the wallet's total, hidden coins included
    std::optional<long long> highScore;
    std::optional<long long> bestMap;
    std::set<std::string> owned;  // "character 7", "item 3"

    // Takes one trace line; true when it reports a saved value.
    bool Apply(const std::string& line);
    // The same, and also the values the game could not save (`unsaved` lines): what the game
    // wanted the store to hold.
    bool ApplyWanted(const std::string& line);
    static SavedProgress FromStore(const StoreSnapshot& store);
    bool operator==(const SavedProgress&) const = default;
    std::string Describe() const;

private:
    bool Take(const std::vector<std::string_view>& parts, std::string_view event);
};

// A trace file's lines that were written whole (a last line without its newline is left out and
// counted in `partial`).
std::vector<std::string> TraceLines(const fs::path& file, int* partial = nullptr);
// The frame number a trace line starts with.
long long TraceFrame(const std::string& line);

// Copies a player's folder whole (the store, its log and last good copy, the service's files),
// replacing what the target held: a game started on the copy finds what it would have found.
void CopyFolder(const fs::path& from, const fs::path& to);
// The names of the files in a folder.
std::set<std::string> FileNames(const fs::path& folder);

}  // namespace loglark_stress
