// The store on disk: damaged files, a second process, failing writes, a killed process.
// The fixtures that are other SQLite files are made with SQLite itself. A killed child reports
// through a pipe what it had done when it was killed (no sleeps: the parent kills it after
// reading a given number of reports, wherever the child then is).

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::PlayerPrefs;
using engine::PrefsError;
using engine::PrefsStore;

namespace {

// Each test works in its own temporary folder, and the store is the one process-wide PlayerPrefs,
// so a test closes it before it replaces the file underneath. Forked children are started while
// the parent has the store closed, except where a second holder is the point of the test.
class PrefsFileTest : public prefs_test::TempFolderTest {
protected:
    // Lists the databases moved aside, without the logs and journals that go with them, so one
    // damaged store counts once. The directory gives no fixed order: callers index the result only
    // when it has a single entry, or put the contents in a set.
    std::vector<std::filesystem::path> DamagedFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("prefs.sqlite3.damaged-", 0) == 0 && !name.ends_with("-wal") &&
                !name.ends_with("-journal"))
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

    // Expects the bad file in place, the store closed and no damaged file left from earlier, since
    // it wants exactly one afterwards. It returns with the store open, so a caller that goes on to
    // another fixture must close it first.
    void ExpectMovedAside(const std::string& original) {
        SCOPED_TRACE(testing::Message() << "original of " << original.size() << " bytes");
        loglark_test::LogCapture log;
        ASSERT_NO_THROW(PlayerPrefs::Open(folder));
        const auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(PlayerPrefs::damagedFile(), damaged[0]);
        EXPECT_TRUE(ReadAll(damaged[0]) == original) << "the damaged file is kept as it was";
        // The title screen asks once, to tell the player.
        const auto notice = PlayerPrefs::TakeOpenNotice();
        // An ASSERT, because the lines below dereference the notice.
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->damagedFile, damaged[0]);
        EXPECT_FALSE(notice->reason.empty());
        EXPECT_NE(notice->message.find(damaged[0].filename().string()), std::string::npos) << notice->message;
        EXPECT_FALSE(PlayerPrefs::TakeOpenNotice()) << "given once";
        // Standard error's line stays available.
        EXPECT_EQ(PlayerPrefs::openNotice(), notice->message);
        EXPECT_TRUE(log.Contains("moved aside"));
        // A fresh, working store took its place.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        // Writing, closing and opening again shows that the replacement is itself valid on disk.
        // The second open has nothing to report and must not move anything more, so the count of
        // damaged files stays at one.
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 5));
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
        EXPECT_TRUE(PlayerPrefs::openNotice().empty());
        EXPECT_FALSE(PlayerPrefs::TakeOpenNotice());
        EXPECT_EQ(DamagedFiles().size(), 1u);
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
        // The child leaves only through _exit or the kill. If it returned from here it would carry
        // on with the parent's test run, and destructors would close the store that the tests need
        // left open.
        const pid_t child = fork();
        if (child == 0) {
            ::close(fds[0]);
            try {
                work(fds[1]);
            } catch (...) {
            }
            _exit(3);
        }
        ::close(fds[1]);
        // The parent has closed its own writing end, so a read ends with 0 once the child is gone;
        // with that end still open the loops would wait forever. The result stays -1 if no report
        // ever comes.
        std::int64_t last = -1, report = 0;
        // Stops after `killAfter` reports though the child may be further on. With killAfter 60,
        // reports 61 to 63 may already be in the pipe; the loop after the wait picks them up and
        // the result is 63.
        for (int n = 0; n < killAfter && ::read(fds[0], &report, sizeof report) == sizeof report; ++n) last = report;
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting comes before the rest of the pipe is read: a child that has been reaped can send
        // nothing more, so that loop sees its final report.
        waitpid(child, &status, 0);
        // A child that ends by itself, with one of the _exit codes used in the steps, fails here.
        // That is how an error inside the child reaches the test.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own";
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
    // The lines add up to 7990 bytes, longer than the 100-byte header SQLite looks for at the
    // start of a database.
    for (int i = 0; i < 300; ++i) garbage += "this is not a database " + std::to_string(i) + "\n";
    WriteAll(file(), garbage);
    ExpectMovedAside(garbage);
}

TEST_F(PrefsFileTest, TruncatedStoresAreMovedAside) {
    const std::string full = MakeFullStore();
    // Makes sure the cuts below are four different kinds of damage: at five pages or less, half
    // the file could come close to the single-page cut.
    ASSERT_GT(full.size(), 5u * 4096u);
    // 50 bytes end inside the database header, 4096 leave the first page alone, half the size may
    // end within a page, and the last one loses just the final page.
    for (std::size_t cut : {std::size_t{50}, std::size_t{4096}, full.size() / 2, full.size() - 4096}) {
        SCOPED_TRACE(cut);
        // ExpectMovedAside wants exactly one damaged file, so those of the round before go first.
        for (const auto& d : DamagedFiles()) std::filesystem::remove(d);
        std::filesystem::remove(file());
        WriteAll(file(), full.substr(0, cut));
        ExpectMovedAside(full.substr(0, cut));
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsFileTest, ForeignAndWrongLayoutDatabasesAreMovedAside) {
    // SQLite opens all three without complaint, so it is the check of mark and layout that has to
    // turn them down, not an error about corruption.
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
        for (const auto& d : DamagedFiles()) std::filesystem::remove(d);
        // The round before left a working store here. SQLite would open it and add the fixture's
        // tables to it instead of starting a new file.
        std::filesystem::remove(file());
        MakeSqlite(sql);
        // The bytes are read before the call, while the file still has its own name.
        ExpectMovedAside(ReadAll(file()));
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // SIGKILL cannot be caught, so the connection is never closed and no closing checkpoint moves
    // the five late keys into the main file.
    if (child == 0) {
        PlayerPrefs::Open(folder);
        for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt("late" + std::to_string(i), i);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::filesystem::path wal = file().string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal));
    const std::string log = ReadAll(wal);
    // Three pages are 12288 bytes, of a store that has more than five. The log stays complete,
    // which is the dangerous pairing: replayed into another database it would bring foreign pages
    // with it.
    const std::string cut = ReadAll(file()).substr(0, 3 * 4096);  // and the database loses its tail
    WriteAll(file(), cut);

    PlayerPrefs::Open(folder);
    const auto damaged = PlayerPrefs::damagedFile();
    ASSERT_FALSE(damaged.empty());
    EXPECT_TRUE(ReadAll(damaged) == cut);
    EXPECT_TRUE(ReadAll(damaged.string() + "-wal") == log) << "the log stays with its database";
    // The new store may have a log of its own under the same name, so its existence is fine; only
    // the old contents are not.
    EXPECT_FALSE(std::filesystem::exists(wal) && ReadAll(wal) == log);
    // Nothing of the old log was replayed into the new store.
    EXPECT_FALSE(PlayerPrefs::HasKey("late1"));
    // late1 was in the log and key1 in the database, so the two checks cover both sources of old
    // data.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    PlayerPrefs::SetInt("new", 1);
    PlayerPrefs::Close();
    // Opening again is the point where SQLite would replay a log left behind by mistake.
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("late1"));
}

TEST_F(PrefsFileTest, ALogThatHoldsTheWholeStoreRecoversItEvenIfTheFileIsLost) {
    // Everything written since the last checkpoint is in the log; SQLite rebuilds from it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(folder);
        for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // One page of a repeated byte takes the place of the main file while the log beside it is left
    // alone.
    WriteAll(file(), std::string(4096, '\x55'));
    PlayerPrefs::Open(folder);
    // The default of -1 tells a lost key from one that was recovered with its value, 7.
    EXPECT_EQ(PlayerPrefs::GetInt("key7", -1), 7);
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
}

TEST_F(PrefsFileTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    // SQLite takes a file of length zero as an empty database, such as one that was created but
    // never written.
    WriteAll(file(), "");
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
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
        // Built directly, past the PlayerPrefs front, so that one process holds two stores on the
        // same folder.
        PrefsStore second(folder);
        FAIL() << "second store opened";
    } catch (const PrefsError& e) {
        EXPECT_NE(std::string(e.what()).find("in use by another Loglark"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
    }
    // Another process is refused the same way.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child reports by exit code: 0 when refused, 1 when the store opened. Both ways use
    // _exit, so the copy of the parent's open store that came with the fork is never closed by a
    // destructor.
    if (child == 0) {
        try {
            PrefsStore other(folder);
            _exit(1);
        } catch (const PrefsError&) {
            _exit(0);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The holder can still write after both refusals, so neither attempt took anything from it.
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 11));
    PlayerPrefs::Close();

    // Held by someone else, even a damaged file is left exactly as it is.
    WriteAll(file(), "garbage");
    // There is no O_CREAT, so this works only because the earlier store left its lock file in the
    // folder.
    const int fd = ::open((folder / "prefs.lock").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open file, not to the process, so a separate open of the file
    // conflicts with it even here. Without LOCK_NB the call waits, so the Close above must have
    // let go of the lock or the test would hang.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_THROW(PlayerPrefs::Open(folder), PrefsError);
    EXPECT_EQ(ReadAll(file()), "garbage");
    EXPECT_TRUE(DamagedFiles().empty());
    ::close(fd);
    // Closing the descriptor dropped the lock. The same garbage that was left alone a moment ago
    // is now moved aside.
    EXPECT_NO_THROW(PlayerPrefs::Open(folder));
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

TEST_F(PrefsFileTest, ASetIsOnDiskWhenItReturnsEvenIfTheProcessIsKilled) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetInt("coins", 1);
        PlayerPrefs::SetString("102389fckw0", "9223372036854775807");
        // Written twice, so that finding the first value, 1, would show a lost last write.
        PlayerPrefs::SetInt("coins", 77);
        raise(SIGKILL);  // no close, no checkpoint, no destructors
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
    // Nothing but digits, yet it was stored as text and has to come back as the same text.
    EXPECT_EQ(PlayerPrefs::GetString("102389fckw0"), "9223372036854775807");
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
}

TEST_F(PrefsFileTest, EverySetMadeBeforeAKillIsThereAfterIt) {
    // With a Save every 400 sets, the kills at 1 and 60 come before the first one, 900 after two
    // and 2500 after six.
    for (int killAfter : {1, 60, 900, 2500}) {
        SCOPED_TRACE(killAfter);
        // The folder itself goes too, so the child's Open has to create it.
        std::filesystem::remove_all(folder);
        const std::int64_t last = RunUntilKilled(
            [&](int fd) {
                PlayerPrefs::Open(folder);
                for (int i = 1;; ++i) {
                    // Report i is sent only after both sets, and the Save if one is due, have
                    // returned. Whatever the parent has read about must therefore be on disk.
                    if (!PlayerPrefs::SetInt("k" + std::to_string(i), i)) _exit(5);
                    if (!PlayerPrefs::SetInt("102HOB3EX_COINS", i)) _exit(5);
                    if (i % 400 == 0) PlayerPrefs::Save();  // a scene load now and then
                    Report(fd, i);
                }
            },
            killAfter);
        ASSERT_GE(last, killAfter);
        PlayerPrefs::Open(folder);
        EXPECT_TRUE(PlayerPrefs::openNotice().empty());
        int missing = 0;
        for (int i = 1; i <= last; ++i) missing += PlayerPrefs::GetInt("k" + std::to_string(i), -1) != i;
        EXPECT_EQ(missing, 0) << "of " << last << " sets";
        const int coins = PlayerPrefs::GetInt("102HOB3EX_COINS");
        // The kill may fall between the second set and its report. After a last report of 60 the
        // coins may be 60 or 61.
        EXPECT_TRUE(coins == last || coins == last + 1) << coins << " after " << last;
        // k61 may be there for the same reason, but k62 may not: the child starts it only after
        // reporting 61, and that report would have been read.
        EXPECT_FALSE(PlayerPrefs::HasKey("k" + std::to_string(last + 2)));
        PlayerPrefs::Close();
    }
}

// One purchase: the owned flag, the coins, and enough text that a commit spans several pages.
void SetBatch(int b) {
    // Twenty values of a little over 300 bytes make more than 6000, so they cannot fit in one
    // 4096-byte page. Batch 27 writes 'b' 300 times and then "27"; the number tells it from batch
    // 1, which has the same letter.
    for (int k = 0; k < 20; ++k)
        PlayerPrefs::SetString("item" + std::to_string(k), std::string(300, static_cast<char>('a' + b % 26)) + std::to_string(b));
    // The flags go round 50 keys: batch 51 overwrites the key of batch 1 with 51.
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

// The file-size limit makes every write that grows a file fail, as a full disk would.
class FileSizeLimit {
public:
    // The limit holds for the whole process and for each file by itself: writes past `bytes` fail,
    // those below it still work. Keep the object's scope short, since other files written
    // meanwhile are held to it as well.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mOld);
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that the store can handle.
        mOldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mOld;
        // Lowers the soft limit only. An ordinary process may raise that again up to the hard
        // limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so no write can meet the low limit with the
        // default action in force.
        setrlimit(RLIMIT_FSIZE, &mOld);
        signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mOld{};
    sighandler_t mOldHandler;
};

TEST_F(PrefsFileTest, AFailedWriteIsReportedKeptAndRetried) {
    PlayerPrefs::Open(folder);
    ASSERT_TRUE(PlayerPrefs::SetInt("saved", 1));
    loglark_test::LogCapture log;
    {
        const auto wal = std::filesystem::path(file().string() + "-wal");
        // Set to the size the log has now, so the next record added to it fails. With no log yet
        // the limit is 0 and no file can grow.
        FileSizeLimit full(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0);
        EXPECT_FALSE(PlayerPrefs::SetInt("coins", 500));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);  // the game goes on with it
        EXPECT_FALSE(PlayerPrefs::DeleteKey("saved"));
        EXPECT_FALSE(PlayerPrefs::SetString("name", "x"));
        EXPECT_FALSE(PlayerPrefs::Save());
        // Three keys: coins, saved and name. A deletion that could not be written counts like a
        // set.
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 3u);
        EXPECT_FALSE(PlayerPrefs::lastError().empty());
    }
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.find("cannot save preferences") != std::string::npos;
    // Four calls failed above, the Save among them, and together they leave one line.
    EXPECT_EQ(errors, 1) << "logged once, not per write";

    // The limit ended with the block, so this one call writes all that was kept.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    EXPECT_TRUE(PlayerPrefs::lastError().empty());
    PlayerPrefs::Close();
    // Opening again makes the checks read from disk instead of the values held in memory.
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
            const auto wal = std::filesystem::path(file().string() + "-wal");
            // file_size throws if there is no log. The child would then end with code 3 and
            // RunUntilKilled would fail the test.
            FileSizeLimit full(std::filesystem::file_size(wal));
            PlayerPrefs::Transaction t;
            PlayerPrefs::SetInt("1022chd5", 1);
            PlayerPrefs::SetInt("102HOB3EX_COINS", 40);
            if (t.Commit()) _exit(5);
            // Sends the value in memory rather than a step number, so the parent gets 40 as its
            // "last report".
            Report(fd, PlayerPrefs::GetInt("102HOB3EX_COINS"));
            for (;;) pause();
        },
        1);
    EXPECT_EQ(inMemory, 40) << "the game goes on with the values";
    PlayerPrefs::Open(folder);
    // The child was killed with the limit still in force, so the two values from before the
    // transaction are what the disk has.
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd5"), 0);

    // In this process: kept in memory as unsaved, not undone by a later rolled-back
    // transaction, and written together once the disk has room.
    {
        loglark_test::LogCapture quiet;
        const auto wal = std::filesystem::path(file().string() + "-wal");
        FileSizeLimit full(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0);
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("1022chd5", 1);
        PlayerPrefs::SetInt("102HOB3EX_COINS", 40);
        EXPECT_FALSE(t.Commit());
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 2u);
        EXPECT_FALSE(PlayerPrefs::lastError().empty());
        {
            // Ends without Commit and so rolls back, but only to where it began: the coins return
            // to the unsaved 40, not to the 100 on disk, and the count stays at two.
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

TEST_F(PrefsFileTest, AValueThatCannotBeReadIsNamedByItsKey) {
    // Values our own writes never make; the table's checks are switched off to plant them.
    const std::string layout =
        "PRAGMA application_id=1280070219; PRAGMA user_version=1; PRAGMA ignore_check_constraints=ON; "
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, "
        "CHECK (typeof(value) IN ('integer', 'real', 'text')), "
        "CHECK (typeof(value) <> 'integer' OR value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID; "
        "INSERT INTO prefs VALUES ('1022chd1', 1); ";
    // The first is 2 to the power 32, beyond the 32-bit range in the table's check; the last is a
    // blob, a type the check does not list. 1e300 is a real and passes both checks, but it is too
    // large for a float, so it has to be caught on reading.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"INSERT INTO prefs VALUES ('102HOB3EX_COINS', 4294967296)", "102HOB3EX_COINS"},
        {"INSERT INTO prefs VALUES ('dl2ai2o2909daBgm', 1e300)", "dl2ai2o2909daBgm"},
        {"INSERT INTO prefs VALUES ('102389fckw0', x'00ff')", "102389fckw0"},
    };
    for (const auto& [insert, key] : cases) {
        SCOPED_TRACE(key);
        for (const auto& d : DamagedFiles()) std::filesystem::remove(d);
        std::filesystem::remove(file());
        MakeSqlite(layout + insert + ";");
        const std::string original = ReadAll(file());
        loglark_test::LogCapture log;
        PlayerPrefs::Open(folder);
        EXPECT_TRUE(log.Contains("\"" + key + "\"")) << "the log names the key";
        const auto notice = PlayerPrefs::TakeOpenNotice();
        ASSERT_TRUE(notice);
        EXPECT_NE(notice->reason.find(key), std::string::npos) << notice->reason;
        EXPECT_TRUE(ReadAll(notice->damagedFile) == original);
        // This row is valid and sits in the same table, yet it must not be taken over without the
        // others.
        EXPECT_FALSE(PlayerPrefs::HasKey("1022chd1")) << "nothing half-loaded is used";
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsFileTest, AFailedDeleteAllIsRetriedToo) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    {
        loglark_test::LogCapture quiet;
        const auto wal = std::filesystem::path(file().string() + "-wal");
        FileSizeLimit full(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0);
        EXPECT_FALSE(PlayerPrefs::DeleteAll());
        // Set after the failed DeleteAll, so the retry has to keep that order: clearing the table
        // last would lose c.
        EXPECT_FALSE(PlayerPrefs::SetInt("c", 3));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    }
    // Must stay outside the block above, where the limit would make this write fail too.
    PlayerPrefs::Close();  // closing writes what is pending
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

}  // namespace
