// The store's lock file and its folder: the lock is cut and written in place, so it must never
// be another file under the lock's name, and the message for a folder in use reads as one line.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/support/HostileFiles.h"

namespace {

using engine::PrefsError;
using engine::PrefsStore;
using loglark_test::ScratchFolder;
namespace fs = std::filesystem;

std::string OpenError(const fs::path& folder) {
    try {
        PrefsStore store(folder);
    } catch (const PrefsError& e) {
        return e.what();
    }
    return {};
}

TEST(PrefsLockTest, ALockThatCouldBeAnotherFileIsRefusedAndThatFileLeftAlone) {
    ScratchFolder outside;
    outside.Write("important.txt", "keep me");
    struct Case {
        const char* what;
        std::function<void(const ScratchFolder&)> make;
    };
    const Case cases[] = {
        {"a link", [&](const ScratchFolder& d) { d.Link("prefs.lock", outside / "important.txt"); }},
        {"a hard link",
         [&](const ScratchFolder& d) { fs::create_hard_link(outside / "important.txt", d / "prefs.lock"); }},
        {"a FIFO", [](const ScratchFolder& d) { d.Fifo("prefs.lock"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        c.make(dir);
        const std::string error = OpenError(dir.path());
        EXPECT_NE(error.find((dir / "prefs.lock").string()), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3")) << "refused before the store is touched";
        EXPECT_EQ(outside.Read("important.txt"), "keep me");
    }
}

TEST(PrefsLockTest, TheFolderInUseIsOneLineNamingTheOtherProcess) {
    ScratchFolder dir;
    // Another process holds the lock, having written its number as the store does.
    dir.Write("prefs.lock", "28986\n");
    const int fd = ::open((dir / "prefs.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const std::string error = OpenError(dir.path());
    EXPECT_NE(error.find("in use by another Loglark (process 28986); only one"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    // Whatever else the file holds is not shown.
    ASSERT_EQ(::ftruncate(fd, 0), 0);
    ASSERT_EQ(::pwrite(fd, "\x1b[2J12\n", 7, 0), 7);
    const std::string odd = OpenError(dir.path());
    EXPECT_NE(odd.find("in use by another Loglark; only one"), std::string::npos) << odd;
    ::close(fd);
}

TEST(PrefsLockTest, TheFoldersTheStoreMakesAndItsLockAreThePlayersAlone) {
    ScratchFolder dir;
    {
        loglark_test::Umask open(0);
        PrefsStore store(dir / "share" / "loglark");
    }
    EXPECT_EQ(dir.Mode("share"), 0700u);
    EXPECT_EQ(dir.Mode("share/loglark"), 0700u);
    EXPECT_EQ(dir.Mode("share/loglark/prefs.lock"), 0600u);
}

}  // namespace
