#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/FolderFile.h"
#include "tests/support/HostileFiles.h"

namespace {

using engine::FolderFile;
using loglark_test::ScratchFolder;
namespace fs = std::filesystem;

bool Mentions(const std::string& error, const fs::path& path) { return error.find(path.string()) != std::string::npos; }

// Whatever is at the name, reading it returns at once, reads nothing it points to, and says why
// naming the file.
TEST(FolderFileTest, OnlyARegularFileOfASaneSizeIsRead) {
    ScratchFolder dir;
    ScratchFolder outside;
    outside.Write("secret.txt", "not the game's");
    struct Case {
        const char* what;
        fs::path name;
        std::function<void()> make;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a link to another file", "a.txt", [&] { dir.Link("a.txt", outside / "secret.txt"); }, "link"},
        {"a link to an endless device", "b.txt", [&] { dir.Link("b.txt", "/dev/zero"); }, "link"},
        {"a FIFO nobody writes to", "c.txt", [&] { dir.Fifo("c.txt"); }, "not a regular file"},
        {"a folder", "d.txt", [&] { fs::create_directory(dir / "d.txt"); }, "folder"},
        {"a file past the cap", "e.txt", [&] { dir.Sparse("e.txt", FolderFile::kSettingsMaxBytes + 1); },
         "larger than"},
        {"a file in a folder that is a link", "f/g.txt",
         [&] {
             outside.Write("g.txt", "not the game's");
             dir.Link("f", outside.path());
         },
         "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        std::string error;
        EXPECT_EQ(FolderFile::Read(dir.path(), c.name, FolderFile::kSettingsMaxBytes, &error), std::nullopt);
        EXPECT_TRUE(Mentions(error, dir / c.name)) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }

    // A file at the cap is read; no file at all is no error.
    dir.Write("h.txt", std::string(1000, 'x'));
    std::string error;
    EXPECT_EQ(FolderFile::Read(dir.path(), "h.txt", 1000, &error), std::string(1000, 'x'));
    EXPECT_EQ(FolderFile::Read(dir.path(), "h.txt", 999, &error), std::nullopt);
    EXPECT_EQ(FolderFile::Read(dir.path(), "missing.txt", 1000, &error), std::nullopt);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(FolderFile::Read(dir.path(), "missing/x.txt", 1000, &error), std::nullopt);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(FolderFile::Read(dir.path(), "../secret.txt", 1000, &error), std::nullopt);
    EXPECT_FALSE(error.empty()) << "nothing outside the folder is named";
}

// A link at the file's name or at its temporary name is replaced by the new file; what it
// points to is never written.
TEST(FolderFileTest, AWriteGoesThroughNoLink) {
    ScratchFolder dir;
    ScratchFolder outside;
    for (const char* target : {"one.txt", "two.txt", "three.txt"}) outside.Write(target, "theirs");
    dir.Link("notifications.txt.tmp", outside / "one.txt");
    dir.Link("game-service.txt", outside / "two.txt");
    fs::create_directories(dir / "game-service");
    dir.Link("game-service/player.txt.tmp", outside / "three.txt");

    std::string error;
    ASSERT_TRUE(FolderFile::Write(dir.path(), "notifications.txt", "ours 1", &error)) << error;
    ASSERT_TRUE(FolderFile::Write(dir.path(), "game-service.txt", "ours 2", &error)) << error;
    ASSERT_TRUE(FolderFile::Write(dir.path(), "game-service/player.txt", "ours 3", &error)) << error;
    for (const char* target : {"one.txt", "two.txt", "three.txt"}) EXPECT_EQ(outside.Read(target), "theirs") << target;
    EXPECT_EQ(dir.Read("notifications.txt"), "ours 1");
    EXPECT_EQ(dir.Read("game-service.txt"), "ours 2");
    EXPECT_FALSE(fs::is_symlink(dir / "game-service.txt"));
    EXPECT_EQ(dir.Read("game-service/player.txt"), "ours 3");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "notifications.txt.tmp")));

    // A folder on the way that is a link is not written through either.
    fs::remove_all(dir / "game-service");
    dir.Link("game-service", outside.path());
    EXPECT_FALSE(FolderFile::Write(dir.path(), "game-service/player.txt", "ours 4", &error));
    EXPECT_TRUE(Mentions(error, dir / "game-service/player.txt")) << error;
    EXPECT_FALSE(fs::exists(outside / "player.txt"));
}

// What the helper makes is the player's alone: folders 0700, files 0600, whatever the umask.
TEST(FolderFileTest, FoldersAre0700AndFiles0600WhateverTheUmask) {
    for (mode_t mask : {0000, 0022, 0077, 0777}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        ScratchFolder dir;
        std::string error;
        {
            loglark_test::Umask umask(mask);
            ASSERT_TRUE(FolderFile::Write(dir / "loglark", "game-service/player.txt", "x", &error)) << error;
            const int fd = FolderFile::OpenInPlace(dir / "loglark", "prefs.lock", &error);
            ASSERT_GE(fd, 0) << error;
            ::close(fd);
            ASSERT_TRUE(FolderFile::MakeFolder(dir / "a" / "b", &error)) << error;
        }
        EXPECT_EQ(dir.Mode("loglark"), 0700u);
        EXPECT_EQ(dir.Mode("loglark/game-service"), 0700u);
        EXPECT_EQ(dir.Mode("loglark/game-service/player.txt"), 0600u);
        EXPECT_EQ(dir.Mode("loglark/prefs.lock"), 0600u);
        EXPECT_EQ(dir.Mode("a"), 0700u);
        EXPECT_EQ(dir.Mode("a/b"), 0700u);
    }
}

// A file written in place (the store's lock) must be ours alone: not a link, not a FIFO, not a
// second name of another file.
TEST(FolderFileTest, AFileWrittenInPlaceIsRefusedWhenItCouldBeAnotherFile) {
    ScratchFolder dir;
    ScratchFolder outside;
    outside.Write("important.txt", "keep me");
    dir.Link("link.lock", outside / "important.txt");
    fs::create_hard_link(outside / "important.txt", dir / "hard.lock");
    dir.Fifo("fifo.lock");
    for (const char* name : {"link.lock", "hard.lock", "fifo.lock"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(FolderFile::OpenInPlace(dir.path(), name, &error), -1);
        EXPECT_TRUE(Mentions(error, dir / name)) << error;
    }
    EXPECT_EQ(outside.Read("important.txt"), "keep me");

    std::string error;
    const int fd = FolderFile::OpenInPlace(dir.path(), "prefs.lock", &error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

// A file that cannot be used is renamed aside, never followed; a folder stays where it is.
TEST(FolderFileTest, SettingAsideMovesTheNameNotWhatItPointsTo) {
    ScratchFolder dir;
    ScratchFolder outside;
    outside.Write("theirs.txt", "theirs");
    dir.Link("notifications.txt", outside / "theirs.txt");
    std::string error;
    const fs::path aside = FolderFile::SetAside(dir.path(), "notifications.txt", &error);
    ASSERT_FALSE(aside.empty()) << error;
    EXPECT_EQ(aside.parent_path(), dir.path());
    EXPECT_EQ(aside.filename().string().rfind("notifications.txt.damaged-", 0), 0u) << aside;
    EXPECT_TRUE(fs::is_symlink(aside));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "notifications.txt")));
    EXPECT_EQ(outside.Read("theirs.txt"), "theirs");
    // Twice in the same second: the second gets a name of its own.
    dir.Write("notifications.txt", "again");
    const fs::path second = FolderFile::SetAside(dir.path(), "notifications.txt", &error);
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(second, aside);

    fs::create_directory(dir / "blocked");
    EXPECT_TRUE(FolderFile::SetAside(dir.path(), "blocked", &error).empty());
    EXPECT_TRUE(fs::is_directory(dir / "blocked"));
}

// A full disk leaves the old file as it was and no temporary file behind.
TEST(FolderFileTest, AFullDiskLeavesTheOldFile) {
    ScratchFolder dir;
    std::string error;
    ASSERT_TRUE(FolderFile::Write(dir.path(), "leaderboard.txt", "old", &error)) << error;
    {
        loglark_test::FileSizeLimit full(1024);
        EXPECT_FALSE(FolderFile::Write(dir.path(), "leaderboard.txt", std::string(4096, 'n'), &error));
    }
    EXPECT_TRUE(Mentions(error, dir / "leaderboard.txt")) << error;
    EXPECT_EQ(dir.Read("leaderboard.txt"), "old");
    EXPECT_FALSE(fs::exists(dir / "leaderboard.txt.tmp"));
}

}  // namespace
