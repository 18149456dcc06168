// Every reader and writer of the player's folder against what a hostile folder can hold: a
// link to another file or to an endless device, a FIFO nobody writes to, a file of gigabytes.
// None of them is followed, waited on or read whole; each is named in a warning or an error,
// and what a link points to is never read or written.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/FolderFile.h"
#include "engine/platform/GameServiceStore.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostileFiles.h"

namespace {

using namespace engine;
using loglark_test::ScratchFolder;
namespace fs = std::filesystem;
using namespace std::chrono;

class HostilePlayerFolderTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalNotifications::Reset();
        LocalGameService::ResetSettings();
        InstalledApps::Reset();
        WallClock::Reset();
        WallClock::Set(sys_days{year{2024} / 5 / 31} + hours(7));
        // What a link might point to: text each reader would take if it followed the link.
        outside.Write("settings.txt", "fill = 0\nsignin = fail\nquorvel.games.pipplo\n");
        outside.Write("notifications.txt", "loglark-notifications 1\n1\t1900000000000\ti\tt\tx\n");
    }
    void TearDown() override {
        LocalNotifications::Reset();
        LocalGameService::ResetSettings();
        InstalledApps::Reset();
        WallClock::Reset();
        EngineTest::TearDown();
    }

    struct Hostile {
        const char* what;
        std::function<void(const fs::path& name)> make;
    };
    std::vector<Hostile> Kinds(const std::string& linkTarget) {
        return {
            {"a link to another file", [this, linkTarget](const fs::path& n) { dir.Link(n, outside / linkTarget); }},
            {"a link to /dev/zero", [this](const fs::path& n) { dir.Link(n, "/dev/zero"); }},
            {"a FIFO", [this](const fs::path& n) { dir.Fifo(n); }},
            {"a file of 5 GB", [this](const fs::path& n) { dir.Sparse(n, std::uintmax_t{5} << 30); }},
        };
    }
    void Clear() {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    }

    ScratchFolder dir;
    ScratchFolder outside;
};

// The hand-written settings: ads.txt stops the game, game-service.txt and installed-apps.txt
// are warnings and no settings.
TEST_F(HostilePlayerFolderTest, SettingsFilesThatAreNotPlainFilesAreRefusedByName) {
    for (const Hostile& h : Kinds("settings.txt")) {
        SCOPED_TRACE(h.what);
        Clear();
        for (const char* name : {"ads.txt", "game-service.txt", "installed-apps.txt"}) h.make(name);

        AdSettings ads;
        std::string error;
        EXPECT_FALSE(AdSettings::ForPlayer(dir.path(), "", ads, error));
        EXPECT_NE(error.find((dir / "ads.txt").string()), std::string::npos) << error;

        LocalGameService::SetDataFolder(dir.path());
        const LocalGameService::Options o = LocalGameService::FromSettings(1);
        EXPECT_EQ(o.signIn, LocalGameService::SignInMode::Ok) << "the link's settings were not read";
        EXPECT_TRUE(std::any_of(o.warnings.begin(), o.warnings.end(), [&](const std::string& w) {
            return w.find((dir / "game-service.txt").string()) != std::string::npos;
        }));

        loglark_test::LogCapture log;
        InstalledApps::SetListFile(dir / "installed-apps.txt");
        EXPECT_FALSE(InstalledApps::IsInstalled("quorvel.games.pipplo"));
        EXPECT_TRUE(log.Contains((dir / "installed-apps.txt").string()));
        InstalledApps::Reset();
    }
    EXPECT_EQ(outside.Read("settings.txt"), "fill = 0\nsignin = fail\nquorvel.games.pipplo\n");
}

// What the game keeps for itself: the notices and the service's files start empty with a
// warning, and the thing in their place is moved aside, so the next write replaces nothing.
TEST_F(HostilePlayerFolderTest, KeptFilesThatAreNotPlainFilesAreMovedAsideAndStartAfresh) {
    for (const Hostile& h : Kinds("notifications.txt")) {
        SCOPED_TRACE(h.what);
        Clear();
        h.make("notifications.txt");
        h.make("game-service/leaderboard.txt");

        loglark_test::LogCapture log;
        LocalNotifications::Reset();
        LocalNotifications::SetStoreFile(dir / "notifications.txt");
        EXPECT_TRUE(LocalNotifications::Pending().empty()) << "the link's notices were not read";
        EXPECT_TRUE(log.Contains((dir / "notifications.txt").string()));
        EXPECT_TRUE(LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24)));
        EXPECT_EQ(dir.Read("notifications.txt").rfind("loglark-notifications 1\n2\t", 0), 0u);

        GameServiceStore store(dir / "game-service");
        GameServiceStore::Notes notes;
        store.Load(notes);
        EXPECT_TRUE(store.boards().empty());
        EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [&](const auto& n) {
            return n.second.find((dir / "game-service/leaderboard.txt").string()) != std::string::npos;
        }));
        store.SubmitScore("best", {"pada", "Ada"}, 120, 1);
        store.Save(notes);
        EXPECT_NE(dir.Read("game-service/leaderboard.txt").find("\t120\t"), std::string::npos);

        // Both were kept under another name, not written over.
        int aside = 0;
        for (const fs::path& folder : {dir.path(), dir / "game-service"})
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
        EXPECT_EQ(aside, 2);
    }
    EXPECT_EQ(outside.Read("notifications.txt"), "loglark-notifications 1\n1\t1900000000000\ti\tt\tx\n");
}

// A link at a temporary name the game writes through, or at a file it writes in place, would
// have the game cut and overwrite another file.
TEST_F(HostilePlayerFolderTest, NothingIsWrittenThroughALinkAtATemporaryName) {
    outside.Write("a.txt", "theirs");
    outside.Write("b.txt", "theirs");
    dir.Link("notifications.txt.tmp", outside / "a.txt");
    dir.Link("game-service/player.txt.tmp", outside / "b.txt");

    LocalNotifications::SetStoreFile(dir / "notifications.txt");
    EXPECT_TRUE(LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24)));
    GameServiceStore store(dir / "game-service");
    GameServiceStore::Notes notes;
    store.Load(notes);
    store.SignInPlayer("pada", "Ada");
    store.Save(notes);

    EXPECT_EQ(outside.Read("a.txt"), "theirs");
    EXPECT_EQ(outside.Read("b.txt"), "theirs");
    EXPECT_NE(dir.Read("notifications.txt").find("Come back"), std::string::npos);
    EXPECT_NE(dir.Read("game-service/player.txt").find("Ada"), std::string::npos);
}

// The service reads its files on its own thread; a FIFO there must not hold that thread, or the
// game would hang when it waits for the thread at exit.
TEST_F(HostilePlayerFolderTest, AFifoInTheServicesFolderDoesNotHoldItsThread) {
    dir.Fifo("game-service/player.txt");
    LocalGameService::SetDataFolder(dir.path());
    loglark_test::LogCapture log;
    {
        LocalGameService service(LocalGameService::FromSettings(3));
        bool answered = false;
        service.SignIn([&](const LocalGameService::SignInAnswer& a) { answered = a.signedIn; });
        for (int i = 0; i < 200 && !answered; ++i) {
            Time::BeginFrame(1.0 / 60.0);
            service.Pump();
        }
        EXPECT_TRUE(answered);
    }  // joins the thread
    EXPECT_TRUE(log.Contains((dir / "game-service/player.txt").string()));
}

}  // namespace
