// Feeds arbitrary files to the readers of what the platform's stand-ins keep in the player's
// folder: the scheduled notices (notifications.txt), the game service's files (its player, the
// leaderboards, the achievements, the reports kept while signed out) and the installed apps
// (installed-apps.txt). The first byte picks the file, the rest is its text.
//
// What a reader takes is sound (ranked boards of clean names and scores from 0, notices still to
// come, package ids), and written out again it reads back the same; nothing overflows on the way.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/AddressOpener.h"
#include "engine/platform/GameServiceStore.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using engine::GameServiceStore;
using engine::LocalNotifications;
using engine::WallClock;

namespace {

using loglark_fuzz::Check;

fs::path gFolder;
const WallClock::time_point kNow = std::chrono::sys_days{std::chrono::year{2024} / 5 / 31};

void WriteFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool SameRequests(const std::vector<LocalNotifications::Request>& a,
                  const std::vector<LocalNotifications::Request>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.id == y.id && x.fireAt == y.fireAt && x.title == y.title && x.text == y.text &&
               x.smallIcon == y.smallIcon;
    });
}

void CheckNotifications(std::string_view text) {
    const fs::path file = gFolder / LocalNotifications::kStoreFile;
    WriteFile(file, text);
    std::vector<std::string> warnings;
    const auto listed = LocalNotifications::ReadStore(file, kNow, &warnings);
    for (const auto& w : warnings) Check(w.rfind(file.string(), 0) == 0 || w.find(file.string()) != std::string::npos);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        Check(listed[i].fireAt > kNow);
        if (i > 0) Check(listed[i - 1].fireAt <= listed[i].fireAt);
        for (std::size_t j = 0; j < i; ++j) Check(listed[j].id != listed[i].id);
        Check(!LocalNotifications::Describe(listed[i]).empty());
    }

    // Taken up by the game, the same requests are pending; written out and read again, the same.
    LocalNotifications::Reset();
    LocalNotifications::SetStoreFile(file);
    const auto pending = LocalNotifications::Pending();
    Check(SameRequests(pending, listed));
    const bool probe = std::none_of(pending.begin(), pending.end(), [](const auto& r) { return r.id == -77; });
    if (probe) LocalNotifications::Schedule(-77, "probe", "written", "icon", std::chrono::hours(1));
    const auto before = LocalNotifications::Pending();
    LocalNotifications::Reset();
    LocalNotifications::SetStoreFile(file);
    Check(SameRequests(LocalNotifications::Pending(), before));
    LocalNotifications::Reset();
}

void CheckBoards(const GameServiceStore& store) {
    for (const auto& [id, board] : store.boards()) {
        Check(GameServiceStore::IsId(id));
        Check(board.size() <= GameServiceStore::kMaxEntries);
        for (std::size_t i = 0; i < board.size(); ++i) {
            Check(board[i].value >= 0);
            Check(GameServiceStore::IsId(board[i].playerId));
            Check(GameServiceStore::CleanName(board[i].playerName) == board[i].playerName);
            if (i > 0) Check(board[i - 1].value >= board[i].value);
        }
    }
    for (const auto& a : store.achievements()) Check(GameServiceStore::IsId(a.id));
}

void CheckServiceFile(const char* name, std::string_view text) {
    const fs::path folder = gFolder / "game-service";
    WriteFile(folder / name, text);
    GameServiceStore::Notes notes;
    GameServiceStore store(folder);
    store.Load(notes);
    CheckBoards(store);
    // Every file written again from what was read (each part changed by something new), then
    // read back: the same.
    fs::remove_all(folder);
    store.SignInPlayer("pfuzz", "Fuzz probe");
    store.SignInPlayer("pfuzz", "Fuzz probe 2");
    auto unused = [](auto taken) {
        for (int n = 0;; ++n)
            if (const std::string id = "fuzz-" + std::to_string(n); !taken(id)) return id;
    };
    store.SubmitScore(unused([&](const std::string& id) { return store.boards().count(id) > 0; }), store.player(), 1,
                      1);
    Check(store.Unlock(unused([&](const std::string& id) {
                           return std::any_of(store.achievements().begin(), store.achievements().end(),
                                              [&](const auto& a) { return a.id == id; });
                       }),
                       1));
    store.KeepScore("fuzz-kept", 1);
    store.Save(notes);
    GameServiceStore again(folder);
    GameServiceStore::Notes notesAgain;
    again.Load(notesAgain);
    Check(notesAgain.empty());
    Check(again.player().id == store.player().id && again.player().name == store.player().name);
    Check(again.keptCount() == store.keptCount());
    Check(again.achievements().size() == store.achievements().size());
    for (const auto& [id, board] : store.boards()) {
        const auto back = again.Board(id);
        Check(back.size() == board.size());
        for (std::size_t i = 0; i < back.size(); ++i)
            Check(back[i].playerId == board[i].playerId && back[i].value == board[i].value &&
                  back[i].time == board[i].time && back[i].playerName == board[i].playerName);
    }
}

void CheckInstalledApps(std::string_view text) {
    const fs::path file = gFolder / engine::InstalledApps::kFileName;
    WriteFile(file, text);
    engine::InstalledApps::Reset();
    engine::InstalledApps::SetListFile(file);
    const auto apps = engine::InstalledApps::List();
    Check(std::is_sorted(apps.begin(), apps.end()));
    Check(std::adjacent_find(apps.begin(), apps.end()) == apps.end());
    for (const auto& app : apps) {
        Check(engine::AddressOpener::IsPackageId(app));
        Check(engine::InstalledApps::IsInstalled(app));
    }
    engine::InstalledApps::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loglark_fuzz::SilenceLog();
    gFolder = loglark_fuzz::ScratchPath("loglark-fuzz-services");
    WallClock::Set(kNow);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Each input from an empty folder: files set aside by the last one do not pile up.
    std::error_code ec;
    fs::remove_all(gFolder, ec);
    fs::create_directories(gFolder);
    switch (data[0] % 6) {
        case 0: CheckNotifications(text); break;
        case 1: CheckServiceFile(GameServiceStore::kPlayerFile, text); break;
        case 2: CheckServiceFile(GameServiceStore::kLeaderboardFile, text); break;
        case 3: CheckServiceFile(GameServiceStore::kAchievementsFile, text); break;
        case 4: CheckServiceFile(GameServiceStore::kKeptFile, text); break;
        default: CheckInstalledApps(text); break;
    }
    return 0;
}
