// The store on disk: damaged files and what is recovered of them, the last good copy, a second
// process, failing writes, a killed process. The fixtures that are other SQLite files are made
// with SQLite itself; failing I/O comes from io_faults. A killed child reports through a pipe
// what it had done when it was killed (no sleeps: the parent kills it after reading a given
// number of reports, wherever the child then is).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IoFaults.h"

using engine::PlayerPrefs;
using engine::PrefsError;
using engine::PrefsNotice;
using engine::PrefsStore;

namespace {

class PrefsFileTest : public prefs_test::TempFolderTest {
protected:
    std::vector<std::filesystem::path> DamagedFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-journal"))
                out.push_back(e.path());
        }
        return out;
    }

    // A database made by SQLite directly: `sql` is run on a new file.
    void MakeSqlite(const std::string& sql) {
        sqlite3* db = nullptr;
        // An ASSERT leaves only this helper, not the test that called it. The macro also needs a
        // function returning void, which is why the helper has no result.
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // A real store of several pages, closed (so everything is in the main file).
    std::string MakeFullStore() {
        // Leaves 400 keys with 40-character values; key27, for example, holds forty times 'b'.
        // Closing before the read matters: until then part of the data may be only in the log
        // beside the file.
        PlayerPrefs::Open(folder);
        for (int i = 0; i < 400; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        PlayerPrefs::Close();
        return ReadAll(file());
    }

    // Opens the folder on a file that cannot be used as it is: the file is kept aside exactly as
    // it was, the player is told once, and a working store takes its place. Returns the notice.
    PrefsNotice ExpectSetAside(const std::string& original) {
        SCOPED_TRACE(testing::Message() << "original of " << original.size() << " bytes");
        loglark_test::LogCapture log;
        EXPECT_NO_THROW(PlayerPrefs::Open(folder));
        const auto damaged = DamagedFiles();
        const auto notices = PlayerPrefs::TakeNotices();
        EXPECT_EQ(damaged.size(), 1u);
        EXPECT_EQ(notices.size(), 1u);
        if (damaged.size() != 1 || notices.size() != 1) return {};
        const PrefsNotice notice = notices[0];
        EXPECT_EQ(notice.damagedFile, damaged[0]);
        EXPECT_TRUE(ReadAll(damaged[0]) == original) << "the damaged file is kept as it was";
        EXPECT_FALSE(notice.reason.empty());
        EXPECT_NE(notice.message.find(damaged[0].filename().string()), std::string::npos) << notice.message;
        EXPECT_TRUE(PlayerPrefs::TakeNotices().empty()) << "given once";
        // Standard error's line stays available.
        EXPECT_EQ(PlayerPrefs::notices().size(), 1u);
        EXPECT_TRUE(log.Contains("moved aside"));
        // A working store took its place.
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 5));
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
        EXPECT_TRUE(PlayerPrefs::notices().empty());
        EXPECT_EQ(DamagedFiles().size(), 1u);
        return notice;
    }

    // Nothing was recovered: a new save with none of the old values.
    void ExpectStartedAfresh(const std::string& original) {
        const PrefsNotice notice = ExpectSetAside(original);
        EXPECT_EQ(notice.kind, PrefsNotice::Kind::Unreadable) << notice.message;
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    }

    // Forks a child running `work`, which writes a report (an int64) to the given descriptor
    // after each step it completes and never returns. The child is killed right after the
    // parent has read `killAfter` reports. Returns the last report the child made.
    std::int64_t RunUntilKilled(const std::function<void(int)>& work, int killAfter) {
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe";
            return -1;
        }
        const pid_t child = loglark_test::StartChild([&] {
            ::close(fds[0]);
            work(fds[1]);
        });
        ::close(fds[1]);
        std::int64_t last = -1, report = 0;
        for (int n = 0; n < killAfter && ::read(fds[0], &report, sizeof report) == sizeof report; ++n) last = report;
        if (child > 0) ::kill(child, SIGKILL);
        EXPECT_TRUE(loglark_test::KilledBySigkill(loglark_test::WaitChild(child))) << "the child stopped on its own";
        while (::read(fds[0], &report, sizeof report) == sizeof report) last = report;  // sent before the kill
        ::close(fds[0]);
        return last;
    }

    // Eight bytes are far below the size up to which a pipe write is atomic, so the parent never
    // reads half a report.
    static void Report(int fd, std::int64_t n) {
        if (::write(fd, &n, sizeof n) != sizeof n) _exit(4);
    }
};

TEST_F(PrefsFileTest, GarbageIsMovedAsideUntouched) {
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += "this is not a database " + std::to_string(i) + "\n";
    WriteAll(file(), garbage);
    ExpectStartedAfresh(garbage);
}

TEST_F(PrefsFileTest, ATruncatedStoreIsSetAsideWithWhatStillReadsWell) {
    const std::string full = MakeFullStore();
    ASSERT_GT(full.size(), 5u * 4096u);
    std::filesystem::remove(folder / PrefsStore::kCopyName);  // what the file alone gives
    auto expected = [](int i) { return std::string(40, static_cast<char>('a' + i % 26)); };
    for (std::size_t cut : {std::size_t{50}, std::size_t{4096}, full.size() / 2, full.size() - 4096}) {
        SCOPED_TRACE(cut);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteAll(file(), full.substr(0, cut));
        const PrefsNotice notice = ExpectSetAside(full.substr(0, cut));
        // Every value carried over is the one that was stored; none is made up.
        int recovered = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (!PlayerPrefs::HasKey(key)) continue;
            ++recovered;
            EXPECT_EQ(PlayerPrefs::GetString(key), expected(i)) << key;
        }
        EXPECT_EQ(notice.kind, recovered > 0 ? PrefsNotice::Kind::Recovered : PrefsNotice::Kind::Unreadable)
            << notice.reason;
        if (cut <= 4096) {
            EXPECT_EQ(recovered, 0) << "no table left to read";
        }
        if (cut == full.size() - 4096) {
            EXPECT_GT(recovered, 300) << "one page lost, the rest read";
        }
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsFileTest, ForeignAndWrongLayoutDatabasesAreMovedAside) {
    const std::vector<std::string> fixtures = {
        // another program's database
        "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);",
        // ours by its mark, but not the layout this code writes
        "PRAGMA application_id=1280070219; PRAGMA user_version=1; CREATE TABLE prefs (key TEXT, value TEXT);",
        // ours by its mark, the table missing
        "PRAGMA application_id=1280070219; PRAGMA user_version=1; CREATE TABLE other (x);",
    };
    for (const auto& sql : fixtures) {
        SCOPED_TRACE(sql);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        MakeSqlite(sql);
        ExpectStartedAfresh(ReadAll(file()));
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsFileTest, ASecondDamagedFileGetsItsOwnName) {
    WriteAll(file(), std::string(5000, 'x'));
    PlayerPrefs::Open(folder);
    PlayerPrefs::Close();
    WriteAll(file(), std::string(5000, 'y'));
    PlayerPrefs::Open(folder);
    PlayerPrefs::Close();
    // A set, as the order of the files does not matter. Had the second move replaced the first,
    // only the 'y' contents would be left.
    std::set<std::string> contents;
    for (const auto& d : DamagedFiles()) contents.insert(ReadAll(d));
    EXPECT_EQ(contents, (std::set<std::string>{std::string(5000, 'x'), std::string(5000, 'y')}));
}

TEST_F(PrefsFileTest, TheLogOfADamagedFileGoesAsideWithIt) {
    MakeFullStore();
    // A killed writer leaves its last changes in the log next to the database.
    ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
        PlayerPrefs::Open(folder);
        for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("late" + std::to_string(i), i);
        raise(SIGKILL);
    })));
    const std::filesystem::path wal = file().string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    const std::string log = ReadAll(wal);
    const std::string cut = ReadAll(file()).substr(0, 3 * 4096);  // and the database loses its tail
    WriteAll(file(), cut);

    PlayerPrefs::Open(folder);
    const auto notices = PlayerPrefs::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    const auto damaged = notices[0].damagedFile;
    ASSERT_FALSE(damaged.empty());
    EXPECT_TRUE(ReadAll(damaged) == cut);
    EXPECT_TRUE(ReadAll(damaged.string() + "-wal") == log) << "the log stays with its database";
    EXPECT_FALSE(std::filesystem::exists(wal) && ReadAll(wal) == log);
    // What read well through the log was carried over, with the values it held.
    for (int i = 0; i < 5; ++i) {
        if (PlayerPrefs::HasKey("late" + std::to_string(i))) {
            EXPECT_EQ(PlayerPrefs::GetInt("late" + std::to_string(i)), i);
        }
    }
    PlayerPrefs::SetInt("new", 1);
    const bool lateKept = PlayerPrefs::HasKey("late1");
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::notices().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
    EXPECT_EQ(PlayerPrefs::HasKey("late1"), lateKept) << "the new store is read as it was written";
}

TEST_F(PrefsFileTest, ALogThatHoldsTheWholeStoreRecoversItEvenIfTheFileIsLost) {
    // Everything written since the last checkpoint is in the log; SQLite rebuilds from it.
    ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
        PlayerPrefs::Open(folder);
        for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
        raise(SIGKILL);
    })));
    WriteAll(file(), std::string(4096, '\x55'));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("key7", -1), 7);
    EXPECT_TRUE(PlayerPrefs::notices().empty());
}

TEST_F(PrefsFileTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    WriteAll(file(), "");
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::notices().empty()) << "no copy beside it: a new player";
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
}

TEST_F(PrefsFileTest, AStoreFromANewerVersionIsRefusedAndLeftAlone) {
    // The table does not have the known layout either, so the version has to be looked at before
    // the layout. In the other order this store would be moved aside as damaged and the player's
    // data would be gone from its place.
    MakeSqlite("PRAGMA application_id=1280070219; PRAGMA user_version=2; CREATE TABLE prefs (k, v, extra);");
    const std::string before = ReadAll(file());
    try {
        PlayerPrefs::Open(folder);
        FAIL() << "opened";
    } catch (const PrefsError& e) {
        EXPECT_EQ(e.path(), file());
        EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(PlayerPrefs::isOpen());
    // Compares every byte: the refusal must come before anything is written, settings in the file
    // header included.
    EXPECT_EQ(ReadAll(file()), before);
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST_F(PrefsFileTest, ASecondInstanceIsRefusedBeforeTouchingTheStore) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("coins", 10);
    try {
        PrefsStore second(folder);
        FAIL() << "second store opened";
    } catch (const PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another Loglark"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
    }
    // Another process is refused the same way.
    const int status = loglark_test::RunInChild([&] {
        try {
            PrefsStore other(folder);
            _exit(1);
        } catch (const PrefsError&) {
            _exit(0);
        }
    });
    EXPECT_EQ(loglark_test::ExitCode(status), 0);
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 11));
    PlayerPrefs::Close();

    // Held by someone else, even a damaged file is left exactly as it is.
    WriteAll(file(), "garbage");
    const int fd = ::open((folder / "prefs.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_THROW(PlayerPrefs::Open(folder), PrefsError);
    EXPECT_EQ(ReadAll(file()), "garbage");
    EXPECT_TRUE(DamagedFiles().empty());
    ::close(fd);
    EXPECT_NO_THROW(PlayerPrefs::Open(folder));
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

TEST_F(PrefsFileTest, ASetIsOnDiskWhenItReturnsEvenIfTheProcessIsKilled) {
    ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetInt("coins", 1);
        PlayerPrefs::SetString("102389fckw0", "9223372036854775807");
        PlayerPrefs::SetInt("coins", 77);
        raise(SIGKILL);  // no close, no checkpoint, no destructors
    })));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
    EXPECT_EQ(PlayerPrefs::GetString("102389fckw0"), "9223372036854775807");
    EXPECT_TRUE(PlayerPrefs::notices().empty());
}

TEST_F(PrefsFileTest, EverySetMadeBeforeAKillIsThereAfterIt) {
    for (int killAfter : {1, 60, 900, 2500}) {
        SCOPED_TRACE(killAfter);
        std::filesystem::remove_all(folder);
        const std::int64_t last = RunUntilKilled(
            [&](int fd) {
                PlayerPrefs::Open(folder);
                for (int i = 1;; ++i) {
                    if (!PlayerPrefs::SetInt("k" + std::to_string(i), i)) _exit(5);
                    if (!PlayerPrefs::SetInt("102HOB3EX_COINS", i)) _exit(5);
                    if (i % 400 == 0) PlayerPrefs::Save();  // a scene load now and then
                    Report(fd, i);
                }
            },
            killAfter);
        ASSERT_GE(last, killAfter);
        PlayerPrefs::Open(folder);
        EXPECT_TRUE(PlayerPrefs::notices().empty());
        int missing = 0;
        for (int i = 1; i <= last; ++i) missing += PlayerPrefs::GetInt("k" + std::to_string(i), -1) != i;
        EXPECT_EQ(missing, 0) << "of " << last << " sets";
        const int coins = PlayerPrefs::GetInt("102HOB3EX_COINS");
        EXPECT_TRUE(coins == last || coins == last + 1) << coins << " after " << last;
        EXPECT_FALSE(PlayerPrefs::HasKey("k" + std::to_string(last + 2)));
        PlayerPrefs::Close();
    }
}

// One purchase: the owned flag, the coins, and enough text that a commit spans several pages.
void SetBatch(int b) {
    for (int k = 0; k < 20; ++k)
        PlayerPrefs::SetString("item" + std::to_string(k),
                               std::string(300, static_cast<char>('a' + b % 26)) + std::to_string(b));
    PlayerPrefs::SetInt("1022chd" + std::to_string(b % 50), b);
    PlayerPrefs::SetInt("102HOB3EX_COINS", 1'000'000 - b);
    PlayerPrefs::SetInt("batch", b);
}

// The batch the store holds, or -1 when its keys disagree.
int WholeBatch() {
    // Works out from this one key what all the others should hold. On an empty store b is -1, and
    // every way out of the function then gives -1.
    const int b = PlayerPrefs::GetInt("batch", -1);
    if (PlayerPrefs::GetInt("102HOB3EX_COINS") != 1'000'000 - b) return -1;
    if (PlayerPrefs::GetInt("1022chd" + std::to_string(b % 50)) != b) return -1;
    for (int k = 0; k < 20; ++k)
        if (PlayerPrefs::GetString("item" + std::to_string(k)) !=
            std::string(300, static_cast<char>('a' + b % 26)) + std::to_string(b))
            return -1;
    return b;
}

TEST_F(PrefsFileTest, AKilledTransactionIsWhollyThereOrWhollyAbsent) {
    // With a Save every 97 batches, 1 and 25 come before the first, 180 after one and 400 after
    // four.
    for (int killAfter : {1, 25, 180, 400}) {
        SCOPED_TRACE(killAfter);
        std::filesystem::remove_all(folder);
        const std::int64_t last = RunUntilKilled(
            [&](int fd) {
                PlayerPrefs::Open(folder);
                for (int b = 1;; ++b) {
                    // Lives for one turn of the loop, so each batch gets its own transaction and
                    // is committed before it is reported.
                    PlayerPrefs::Transaction t;
                    SetBatch(b);
                    if (!t.Commit()) _exit(5);
                    if (b % 97 == 0) PlayerPrefs::Save();
                    Report(fd, b);
                }
            },
            killAfter);
        ASSERT_GE(last, killAfter);
        PlayerPrefs::Open(folder);
        const int b = WholeBatch();
        EXPECT_NE(b, -1) << "a batch in part";
        // A kill during the next batch leaves `last`; a kill after its commit but before its
        // report leaves one more.
        EXPECT_TRUE(b == last || b == last + 1) << "batch " << b << " after " << last << " committed";
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsFileTest, AKillBeforeCommitLeavesNoneOfTheTransaction) {
    const std::int64_t last = RunUntilKilled(
        [&](int fd) {
            PlayerPrefs::Open(folder);
            PlayerPrefs::Transaction first;
            SetBatch(1);
            first.Commit();
            Report(fd, 1);
            // Never committed. The report is sent once all its sets are made, and the pause keeps
            // the object alive, so that the kill finds the transaction open and no destructor has
            // ended it.
            PlayerPrefs::Transaction second;
            SetBatch(2);
            Report(fd, 2);
            for (;;) pause();
        },
        2);
    ASSERT_EQ(last, 2);
    PlayerPrefs::Open(folder);
    // A result of 1 proves both halves: the committed batch is there and no key of batch 2 has
    // replaced its values.
    EXPECT_EQ(WholeBatch(), 1);
}

// A store of a few values, closed: everything is in the file itself and its log is empty.
void MakeClosedStore(const std::filesystem::path& folder) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("102HOB3EX_COINS", 250);
    PlayerPrefs::SetInt("1022chd3", 1);
    PlayerPrefs::SetString("102389fckw0", "moment");
    PlayerPrefs::SetFloat("dl2ai2o2909daBgm", 0.5f);
    PlayerPrefs::Close();
}

void ExpectClosedStoreValues() {
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd3"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("102389fckw0"), "moment");
    EXPECT_EQ(PlayerPrefs::GetFloat("dl2ai2o2909daBgm"), 0.5f);
}

TEST_F(PrefsFileTest, AFailedWriteIsReportedKeptAndRetried) {
    PlayerPrefs::Open(folder);
    ASSERT_TRUE(PlayerPrefs::SetInt("saved", 1));
    loglark_test::LogCapture log;
    {
        io_faults::Scope broken(io_faults::Plan::NoWrites());
        EXPECT_FALSE(PlayerPrefs::SetInt("coins", 500));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);  // the game goes on with it
        EXPECT_FALSE(PlayerPrefs::DeleteKey("saved"));
        EXPECT_FALSE(PlayerPrefs::SetString("name", "x"));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 3u);
        EXPECT_TRUE(PlayerPrefs::writesFailing());
        EXPECT_FALSE(PlayerPrefs::IsSaved("coins"));
        EXPECT_FALSE(PlayerPrefs::lastError().empty());
    }
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.find("cannot save preferences") != std::string::npos;
    EXPECT_EQ(errors, 1) << "logged once, not per write";

    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    EXPECT_FALSE(PlayerPrefs::writesFailing());
    EXPECT_TRUE(PlayerPrefs::IsSaved("coins"));
    EXPECT_TRUE(PlayerPrefs::lastError().empty());
    EXPECT_TRUE(PlayerPrefs::Close());
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
}

TEST_F(PrefsFileTest, AFailedCommitLeavesNoneOnDiskAndIsSavedWholeLater) {
    // Killed after the failure: the file holds none of the transaction.
    const std::int64_t inMemory = RunUntilKilled(
        [&](int fd) {
            PlayerPrefs::Open(folder);
            PlayerPrefs::SetInt("102HOB3EX_COINS", 100);
            PlayerPrefs::SetInt("1022chd5", 0);
            loglark_test::LogCapture quiet;
            io_faults::Scope broken(io_faults::Plan::NoWrites());
            PlayerPrefs::Transaction t;
            PlayerPrefs::SetInt("1022chd5", 1);
            PlayerPrefs::SetInt("102HOB3EX_COINS", 40);
            if (t.Commit()) _exit(5);
            Report(fd, PlayerPrefs::GetInt("102HOB3EX_COINS"));
            for (;;) pause();
        },
        1);
    EXPECT_EQ(inMemory, 40) << "the game goes on with the values";
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd5"), 0);

    // In this process: kept in memory as unsaved, not undone by a later rolled-back
    // transaction, and written together once the disk takes writes again.
    {
        loglark_test::LogCapture quiet;
        io_faults::Scope broken(io_faults::Plan::NoWrites());
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("1022chd5", 1);
        PlayerPrefs::SetInt("102HOB3EX_COINS", 40);
        EXPECT_FALSE(t.Commit());
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 2u);
        EXPECT_FALSE(PlayerPrefs::lastError().empty());
        {
            PlayerPrefs::Transaction dropped;
            PlayerPrefs::SetInt("102HOB3EX_COINS", 0);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 40);
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 2u);
    }
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd5"), 1);
}

TEST_F(PrefsFileTest, APurchaseThatCannotBeWrittenIsUndoneWhole) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("102HOB3EX_COINS", 100);
    loglark_test::LogCapture quiet;
    io_faults::Scope broken(io_faults::Plan::NoWrites());
    EXPECT_FALSE(PlayerPrefs::SetInt("1022111a", 77)) << "an earlier change that waits";
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("1022chd5", 1);
        PlayerPrefs::SetInt("102HOB3EX_COINS", 40);
        EXPECT_FALSE(t.CommitOrRollback());
        EXPECT_FALSE(t.isOpen());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 100) << "nothing paid";
    EXPECT_FALSE(PlayerPrefs::HasKey("1022chd5")) << "nothing owned";
    EXPECT_EQ(PlayerPrefs::GetInt("1022111a"), 77) << "what waited from before still waits";
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 1u);
    io_faults::Clear();
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("1022chd5", 1);
        PlayerPrefs::SetInt("102HOB3EX_COINS", 40);
        EXPECT_TRUE(t.CommitOrRollback());
    }
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd5"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("1022111a"), 77);
}

TEST_F(PrefsFileTest, AFailedDeleteAllIsRetriedToo) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    {
        loglark_test::LogCapture quiet;
        io_faults::Scope broken(io_faults::Plan::NoWrites());
        EXPECT_FALSE(PlayerPrefs::DeleteAll());
        EXPECT_FALSE(PlayerPrefs::SetInt("c", 3));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    }
    EXPECT_TRUE(PlayerPrefs::Close()) << "closing writes what is pending";
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

// The three ways a store stops taking writes. Each opens a store of known values; the game
// must read them, know at once or at its first write that nothing is saved, keep its changes
// in memory, and lose nothing that was saved before.
TEST_F(PrefsFileTest, AHeaderThatMarksTheFileReadOnlyIsRepairedWithEveryValue) {
    MakeClosedStore(folder);
    std::string bytes = ReadAll(file());
    ASSERT_EQ(bytes[18], 2) << "a WAL store";
    bytes[18] = static_cast<char>(~bytes[18]);
    WriteAll(file(), bytes);
    std::filesystem::remove(file().string() + "-wal");
    {
        // What the game met: the file opens, passes the integrity check, and refuses writes.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('x', 1)", nullptr, nullptr, nullptr) & 0xff,
                  SQLITE_READONLY);
        sqlite3_close(db);
    }
    const PrefsNotice notice = ExpectSetAside(bytes);
    EXPECT_EQ(notice.kind, PrefsNotice::Kind::Recovered) << notice.message;
    ExpectClosedStoreValues();
    EXPECT_TRUE(PlayerPrefs::SetInt("102HOB3EX_COINS", 251));
    EXPECT_FALSE(PlayerPrefs::writesFailing());
}

TEST_F(PrefsFileTest, AReadOnlyLogKeepsEverythingReadableAndEveryWriteReported) {
    MakeClosedStore(folder);
    // A killed session's last changes are in the log, which then cannot be written.
    ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetInt("1022111a", 90);
        raise(SIGKILL);
    })));
    loglark_test::LogCapture log;
    {
        io_faults::Scope readOnly(io_faults::Plan::ReadOnlyLog());
        PlayerPrefs::Open(folder);
        ExpectClosedStoreValues();
        EXPECT_EQ(PlayerPrefs::GetInt("1022111a"), 90) << "read through the log";
        EXPECT_TRUE(PlayerPrefs::writesFailing()) << "known before the first change";
        EXPECT_FALSE(PlayerPrefs::SetInt("102HOB3EX_COINS", 260));
        EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 260);
        EXPECT_FALSE(PlayerPrefs::IsSaved("102HOB3EX_COINS"));
        EXPECT_FALSE(PlayerPrefs::Save()) << "retried at the safe point, and still refused";
        EXPECT_FALSE(PlayerPrefs::Close()) << "the session's change is lost, and Close says so";
    }
    EXPECT_TRUE(log.Contains("cannot save preferences"));
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::notices().empty());
    ExpectClosedStoreValues();
    EXPECT_EQ(PlayerPrefs::GetInt("1022111a"), 90) << "nothing saved before was lost";
}

TEST_F(PrefsFileTest, AFullDiskStopsOnlyWritesThatNeedNewRoom) {
    MakeClosedStore(folder);
    loglark_test::LogCapture quiet;
    {
        // Closed, the log is empty: even the first write needs room there is not.
        io_faults::Scope full(io_faults::Plan::DiskFull(0));
        PlayerPrefs::Open(folder);
        ExpectClosedStoreValues();
        EXPECT_TRUE(PlayerPrefs::writesFailing());
        EXPECT_FALSE(PlayerPrefs::SetInt("102HOB3EX_COINS", 300));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 1u);
    }
    // Room again: the next safe point saves what waited.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::writesFailing());
    // A log that has grown can start again from its beginning once copied into the file: on
    // a full disk the store does that rather than fail.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(PlayerPrefs::SetInt("k" + std::to_string(i), i));
    {
        io_faults::Scope full(io_faults::Plan::DiskFull(0));
        for (int i = 0; i < 60; ++i) EXPECT_TRUE(PlayerPrefs::SetInt("102HOB3EX_COINS", 400 + i)) << i;
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    }
    EXPECT_TRUE(PlayerPrefs::Close());
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 459);
}

// Values our own writes never make; the table's checks are switched off to plant them.
const std::string kPlantedLayout =
    "PRAGMA application_id=1280070219; PRAGMA user_version=1; PRAGMA ignore_check_constraints=ON; "
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, "
    "CHECK (typeof(value) IN ('integer', 'real', 'text')), "
    "CHECK (typeof(value) <> 'integer' OR value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID; ";

TEST_F(PrefsFileTest, AValueThatCannotBeUsedIsSetAsideAndEveryOtherKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"INSERT INTO prefs VALUES ('102HOB3EX_COINS', 4294967296)", "102HOB3EX_COINS"},
        {"INSERT INTO prefs VALUES ('dl2ai2o2909daBgm', 1e300)", "dl2ai2o2909daBgm"},
        {"INSERT INTO prefs VALUES ('102389fckw0', x'00ff')", "102389fckw0"},
    };
    for (const auto& [insert, key] : cases) {
        SCOPED_TRACE(key);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        MakeSqlite(kPlantedLayout + "INSERT INTO prefs VALUES ('1022chd1', 1); " + insert + ";");
        const PrefsNotice notice = ExpectSetAside(ReadAll(file()));
        EXPECT_EQ(notice.kind, PrefsNotice::Kind::Recovered);
        EXPECT_NE(notice.reason.find("\"" + key + "\""), std::string::npos) << "names the key: " << notice.reason;
        EXPECT_NE(notice.message.find(notice.reason), std::string::npos) << "and so does standard error's line";
        EXPECT_EQ(PlayerPrefs::GetInt("1022chd1"), 1) << "the good rows are kept";
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
        PlayerPrefs::Close();
    }

    // With a last good copy beside it, the key takes the value the copy holds.
    std::filesystem::remove_all(folder);
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("102HOB3EX_COINS", 640);
    PlayerPrefs::SetInt("1022chd1", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("1022chd2", 1);
    PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA ignore_check_constraints=ON; "
                               "UPDATE prefs SET value = 4294967296 WHERE key = '102HOB3EX_COINS'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const PrefsNotice notice = ExpectSetAside(ReadAll(file()));
    EXPECT_EQ(notice.kind, PrefsNotice::Kind::Recovered);
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 640) << "from the copy";
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd2"), 1) << "newer than the copy, from the file";
}

TEST_F(PrefsFileTest, ALostOrEmptiedStoreIsRestoredFromTheLastGoodCopy) {
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> losses = {
        {"emptied", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }},
        {"deleted", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
    };
    for (const auto& [how, lose] : losses) {
        SCOPED_TRACE(how);
        std::filesystem::remove_all(folder);
        MakeClosedStore(folder);  // closing made the copy
        ASSERT_TRUE(std::filesystem::exists(folder / PrefsStore::kCopyName));
        lose(file());
        loglark_test::LogCapture log;
        PlayerPrefs::Open(folder);
        const auto notices = PlayerPrefs::TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, PrefsNotice::Kind::Restored) << notices[0].message;
        ExpectClosedStoreValues();
        EXPECT_TRUE(DamagedFiles().empty()) << "nothing to keep";
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        EXPECT_TRUE(PlayerPrefs::notices().empty()) << "restored for good";
        ExpectClosedStoreValues();
        PlayerPrefs::Close();
    }

    // A copy that cannot be read is kept aside in its turn, and the player told.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteAll(folder / PrefsStore::kCopyName, std::string(8192, 'x'));
    PlayerPrefs::Open(folder);
    const auto notices = PlayerPrefs::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, PrefsNotice::Kind::Unreadable);
    EXPECT_EQ(ReadAll(notices[0].damagedFile), std::string(8192, 'x'));
    EXPECT_FALSE(std::filesystem::exists(folder / PrefsStore::kCopyName));
}

TEST_F(PrefsFileTest, ADamagedStoreTakesWhatItCannotReadFromTheLastGoodCopy) {
    MakeFullStore();  // closing made the copy
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetString("key0", "newer");
    PlayerPrefs::SetString("late", "not in the copy");
    PlayerPrefs::Close();
    // A page in the middle of the table is overwritten with garbage.
    std::string bytes = ReadAll(file());
    ASSERT_GE(bytes.size(), 8u * 4096u);
    const std::size_t page = bytes.size() / 4096 / 2;
    for (std::size_t i = 0; i < 4096; ++i) bytes[page * 4096 + i] = static_cast<char>(0xA5 ^ (i * 7));
    WriteAll(file(), bytes);

    const PrefsNotice notice = ExpectSetAside(bytes);
    EXPECT_EQ(notice.kind, PrefsNotice::Kind::Recovered) << notice.message;
    for (int i = 1; i < 400; ++i)
        EXPECT_EQ(PlayerPrefs::GetString("key" + std::to_string(i)), std::string(40, static_cast<char>('a' + i % 26)))
            << i;
    EXPECT_EQ(PlayerPrefs::GetString("key0"), "newer") << "the file's own value wins where it reads";
    EXPECT_EQ(PlayerPrefs::GetString("late"), "not in the copy");
}

// A kill at any moment of a repair (a damaged file replaced by a new store, an emptied one
// restored from the last good copy) loses none of the values: the next start finds them all. A
// child repairs the folder with its writes stopping from the nth on, as a kill at that moment
// leaves the files, and exits without closing; n goes up until a repair is no longer cut.
TEST_F(PrefsFileTest, AKillAtAnyMomentOfARepairLosesNoneOfTheValues) {
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"a header that marks the file read-only",
         [&] {
             std::string bytes = ReadAll(file());
             bytes[18] = static_cast<char>(~bytes[18]);
             WriteAll(file(), bytes);
             std::filesystem::remove(file().string() + "-wal");
         }},
        {"an emptied file", [&] { std::filesystem::resize_file(file(), 0); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(folder);
        MakeClosedStore(folder);  // closing made the copy
        damage();
        std::vector<std::pair<std::filesystem::path, std::string>> before;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file()) before.emplace_back(e.path().filename(), ReadAll(e.path()));

        for (int n = 0;; ++n) {
            SCOPED_TRACE(testing::Message() << "writes stop after " << n);
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            for (const auto& [name, bytes] : before) WriteAll(folder / name, bytes);
            const int status = loglark_test::RunInChild([&] {
                io_faults::Install(io_faults::Plan::WritesUntil(n));
                try {
                    PlayerPrefs::Open(folder);
                } catch (...) {
                }
                _exit(io_faults::failures() > 0 ? 1 : 0);
            });
            ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
            PlayerPrefs::Open(folder);
            ExpectClosedStoreValues();
            PlayerPrefs::Close();
            if (HasFailure()) return;
            if (WEXITSTATUS(status) == 0) break;  // nothing cut: every moment was tried
            ASSERT_LT(n, 500) << "the repair keeps writing";
        }
    }
}

TEST_F(PrefsFileTest, TheLastGoodCopyIsRefreshedAtSafePointsThroughATemporaryFile) {
    const auto copy = folder / PrefsStore::kCopyName;
    const auto tmp = std::filesystem::path(copy.string() + ".tmp");
    auto valueInCopy = [&](const char* key) {
        std::optional<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    };
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("102HOB3EX_COINS", 10);
    EXPECT_FALSE(std::filesystem::exists(copy)) << "made at safe points, not at every change";
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(valueInCopy("102HOB3EX_COINS"), "10");
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    PlayerPrefs::SetInt("102HOB3EX_COINS", 11);
    EXPECT_EQ(valueInCopy("102HOB3EX_COINS"), "10");

    // Whatever a killed save left in the temporary file's place is replaced, never followed.
    const auto outside = folder.parent_path() / (folder.filename().string() + "-outside");
    WriteAll(outside, "keep me");
    std::filesystem::create_symlink(outside, tmp);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(valueInCopy("102HOB3EX_COINS"), "11");
    EXPECT_EQ(ReadAll(outside), "keep me");
    EXPECT_FALSE(std::filesystem::exists(tmp));
    std::filesystem::remove(outside);

    // A copy that cannot be refreshed (the disk is full) stays as it was; the store is saved.
    {
        loglark_test::LogCapture quiet;
        PlayerPrefs::SetInt("102HOB3EX_COINS", 12);
        io_faults::Scope full(io_faults::Plan::DiskFull(0));
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(quiet.Contains("last good copy"));
    }
    EXPECT_EQ(valueInCopy("102HOB3EX_COINS"), "11");
    EXPECT_FALSE(std::filesystem::exists(tmp));
    PlayerPrefs::Close();
    EXPECT_EQ(valueInCopy("102HOB3EX_COINS"), "12") << "closing is a safe point too";
}

TEST_F(PrefsFileTest, TheStoresFilesAreNeverFollowedOrWaitedOn) {
    const auto outside = folder.parent_path() / (folder.filename().string() + "-target");
    WriteAll(outside, "not a store");
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.lock"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(outside, folder / name);
        EXPECT_THROW(PlayerPrefs::Open(folder), PrefsError);
        EXPECT_EQ(ReadAll(outside), "not a store");
        EXPECT_TRUE(std::filesystem::is_symlink(folder / name)) << "left alone";
    }
    std::filesystem::remove(outside);
    // A pipe would hang SQLite's first read.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "prefs.sqlite3").c_str(), 0600), 0);
    EXPECT_THROW(PlayerPrefs::Open(folder), PrefsError);
}

TEST_F(PrefsFileTest, AWholeNumberStoredAsANumberOrATextIsReadAsThatNumber) {
    MakeSqlite(kPlantedLayout +
               "INSERT INTO prefs VALUES ('102HOB3EX_COINS', '500'), ('1022111a', 500.0), "
               "('102bestMap1', ' 7 '), ('big', 123456789.0), ('sci', '1e3'), ('neg', '-12'), "
               "('half', 2.5), ('word', 'abc'), ('huge', '99999999999'), ('vol', 0.75);");
    loglark_test::LogCapture log;
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::notices().empty()) << "every row is of a known type";
    const std::vector<std::pair<const char*, int>> whole = {
        {"102HOB3EX_COINS", 500}, {"1022111a", 500}, {"102bestMap1", 7},
        {"big", 123456789},       {"sci", 1000},     {"neg", -12},
    };
    for (const auto& [key, value] : whole) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    EXPECT_EQ(PlayerPrefs::GetFloat("vol"), 0.75f) << "a number is still a number";
    EXPECT_TRUE(PlayerPrefs::notices().empty());

    // No whole number in it: the default, told once, the original kept aside before the game
    // writes over it.
    for (const char* key : {"half", "word", "huge"}) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), -1) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("word", -1), -1);
    const auto notices = PlayerPrefs::TakeNotices();
    ASSERT_EQ(notices.size(), 3u);
    std::set<std::string> keys;
    for (const auto& n : notices) {
        EXPECT_EQ(n.kind, PrefsNotice::Kind::ValueUnreadable);
        keys.insert(n.key);
        EXPECT_EQ(n.damagedFile, notices[0].damagedFile) << "one copy keeps them all";
    }
    EXPECT_EQ(keys, (std::set<std::string>{"half", "word", "huge"}));
    ASSERT_FALSE(notices[0].damagedFile.empty());
    EXPECT_TRUE(log.Contains("\"word\""));
    PlayerPrefs::SetInt("word", 3);
    PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(notices[0].damagedFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'word'", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "abc");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("word"), 3);
    EXPECT_TRUE(PlayerPrefs::notices().empty()) << "written as a number since";
}

}  // namespace
