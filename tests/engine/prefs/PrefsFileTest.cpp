// The store on disk: damaged files, a second process, failing writes, a killed process.
// The fixtures that are other SQLite files are made with SQLite itself.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

class PrefsFileTest : public prefs_test::TempFolderTest {
protected:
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
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // A real store of several pages, closed (so everything is in the main file).
    std::string MakeFullStore() {
        PlayerPrefs::Open(folder);
        for (int i = 0; i < 400; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        PlayerPrefs::Close();
        return ReadAll(file());
    }

    void ExpectMovedAside(const std::string& original) {
        SCOPED_TRACE(testing::Message() << "original of " << original.size() << " bytes");
        loglark_test::LogCapture log;
        ASSERT_NO_THROW(PlayerPrefs::Open(folder));
        const auto damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(PlayerPrefs::damagedFile(), damaged[0]);
        EXPECT_TRUE(ReadAll(damaged[0]) == original) << "the damaged file is kept as it was";
        EXPECT_NE(PlayerPrefs::openNotice().find(damaged[0].filename().string()), std::string::npos)
            << PlayerPrefs::openNotice();
        EXPECT_TRUE(log.Contains("moved aside"));
        // A fresh, working store took its place.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 5));
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
        EXPECT_TRUE(PlayerPrefs::openNotice().empty());
        EXPECT_EQ(DamagedFiles().size(), 1u);
    }
};

TEST_F(PrefsFileTest, GarbageIsMovedAsideUntouched) {
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += "this is not a database " + std::to_string(i) + "\n";
    WriteAll(file(), garbage);
    ExpectMovedAside(garbage);
}

TEST_F(PrefsFileTest, TruncatedStoresAreMovedAside) {
    const std::string full = MakeFullStore();
    ASSERT_GT(full.size(), 5u * 4096u);
    for (std::size_t cut : {std::size_t{50}, std::size_t{4096}, full.size() / 2, full.size() - 4096}) {
        SCOPED_TRACE(cut);
        for (const auto& d : DamagedFiles()) std::filesystem::remove(d);
        std::filesystem::remove(file());
        WriteAll(file(), full.substr(0, cut));
        ExpectMovedAside(full.substr(0, cut));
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
        for (const auto& d : DamagedFiles()) std::filesystem::remove(d);
        std::filesystem::remove(file());
        MakeSqlite(sql);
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
    std::set<std::string> contents;
    for (const auto& d : DamagedFiles()) contents.insert(ReadAll(d));
    EXPECT_EQ(contents, (std::set<std::string>{std::string(5000, 'x'), std::string(5000, 'y')}));
}

TEST_F(PrefsFileTest, TheLogOfADamagedFileGoesAsideWithIt) {
    MakeFullStore();
    // A killed writer leaves its last changes in the log next to the database.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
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
    const std::string cut = ReadAll(file()).substr(0, 3 * 4096);  // and the database loses its tail
    WriteAll(file(), cut);

    PlayerPrefs::Open(folder);
    const auto damaged = PlayerPrefs::damagedFile();
    ASSERT_FALSE(damaged.empty());
    EXPECT_TRUE(ReadAll(damaged) == cut);
    EXPECT_TRUE(ReadAll(damaged.string() + "-wal") == log) << "the log stays with its database";
    EXPECT_FALSE(std::filesystem::exists(wal) && ReadAll(wal) == log);
    // Nothing of the old log was replayed into the new store.
    EXPECT_FALSE(PlayerPrefs::HasKey("late1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    PlayerPrefs::SetInt("new", 1);
    PlayerPrefs::Close();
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
    WriteAll(file(), std::string(4096, '\x55'));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("key7", -1), 7);
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
}

TEST_F(PrefsFileTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    WriteAll(file(), "");
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
    EXPECT_TRUE(DamagedFiles().empty());
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
}

TEST_F(PrefsFileTest, AStoreFromANewerVersionIsRefusedAndLeftAlone) {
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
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
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetInt("coins", 1);
        PlayerPrefs::SetString("102389fckw0", "9223372036854775807");
        PlayerPrefs::SetInt("coins", 77);
        raise(SIGKILL);  // no close, no checkpoint, no destructors
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 77);
    EXPECT_EQ(PlayerPrefs::GetString("102389fckw0"), "9223372036854775807");
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
}

// The file-size limit makes every write that grows a file fail, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &mOld);
        mOldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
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
        FileSizeLimit full(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0);
        EXPECT_FALSE(PlayerPrefs::SetInt("coins", 500));
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);  // the game goes on with it
        EXPECT_FALSE(PlayerPrefs::DeleteKey("saved"));
        EXPECT_FALSE(PlayerPrefs::SetString("name", "x"));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 3u);
        EXPECT_FALSE(PlayerPrefs::lastError().empty());
    }
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.find("cannot save preferences") != std::string::npos;
    EXPECT_EQ(errors, 1) << "logged once, not per write";

    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    EXPECT_TRUE(PlayerPrefs::lastError().empty());
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 500);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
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
        EXPECT_FALSE(PlayerPrefs::SetInt("c", 3));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    }
    PlayerPrefs::Close();  // closing writes what is pending
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

}  // namespace
