/*
 * Pins how a local game service store ranks scores, unlocks achievements, holds reports made while
 * signed out and survives bad files or a failing disk. Changes are made in memory, Save writes
 * them out as tab-separated text files, and Load in a second store shows what really reached the
 * folder. Stores built with an empty path work in memory alone, and their tests call neither Load
 * nor Save. Warnings come back through a Notes list that the calls add to, so a test that expects
 * no new ones clears the list first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/platform/GameServiceStore.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/HostileFiles.h"

namespace {

using engine::GameServiceStore;
using Result = GameServiceStore::ScoreResult;

// The ids here must match the literals used further down: a score sent as kAda and one sent by the
// signed-in "pada" have to land on the same board entry.
const GameServiceStore::Player kAda{"pada", "Ada"};
const GameServiceStore::Player kBo{"pbo", "Bo"};
const GameServiceStore::Player kCy{"pcy", "Cy"};

// A file that cannot be opened reads as an empty string, so a test that compares two reads should
// first make sure the text it expects is there.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both the level and the text must match: the same words noted at another level do not count.
bool HasWarning(const GameServiceStore::Notes& notes, const std::string& fragment) {
    return std::any_of(notes.begin(), notes.end(), [&](const auto& n) {
        return n.first == engine::LogLevel::Warning && n.second.find(fragment) != std::string::npos;
    });
}

// Flattens a board, in the order the store returns it, so that one comparison checks order, names
// and values together, as in "Bo=51 Ada=50". An empty board gives an empty string. Ids and times
// are left out, so tests that care about them look at Board directly.
std::string Ranking(const GameServiceStore& store, const std::string& board) {
    std::string out;
    for (const auto& s : store.Board(board))
        out += (out.empty() ? "" : " ") + s.playerName + "=" + std::to_string(s.value);
    return out;
}

TEST(GameServiceStoreTest, APlayerKeepsTheBestScoreAndTheBoardRanksByScoreThenByWhoCameFirst) {
    struct Step {
        GameServiceStore::Player player;
        long long score;
        std::int64_t time;
        Result result;
        const char* ranking;
    };
    // The rows run in order on one store, so each ranking is the result of the rows before it;
    // moving or adding a row changes what follows. Cy's 0 is a valid score and takes a place,
    // while -1 is refused and leaves that 0 standing. The last row shows that a player without an
    // id is refused even when a name is given.
    const Step steps[] = {
        {kAda, 50, 100, Result::NewBest, "Ada=50"},
        {kAda, 40, 101, Result::NotBetter, "Ada=50"},
        {kAda, 50, 102, Result::NotBetter, "Ada=50"},     // equal is not better: the earlier time stays
        {kBo, 50, 103, Result::NewBest, "Ada=50 Bo=50"},  // a tie goes to who got there first
        {kCy, 0, 104, Result::NewBest, "Ada=50 Bo=50 Cy=0"},
        {kBo, 51, 105, Result::NewBest, "Bo=51 Ada=50 Cy=0"},
        {kCy, -1, 106, Result::Refused, "Bo=51 Ada=50 Cy=0"},
        {{"", "Nobody"}, 10, 107, Result::Refused, "Bo=51 Ada=50 Cy=0"},
    };
    GameServiceStore store({});
    for (const Step& s : steps) {
        EXPECT_EQ(store.SubmitScore("best", s.player, s.score, s.time), s.result) << s.player.name << " " << s.score;
        EXPECT_EQ(Ranking(store, "best"), s.ranking) << s.player.name << " " << s.score;
    }
    // Only the board named changes.
    EXPECT_TRUE(store.Board("other").empty());
    // The files separate their fields with tabs, so a tab inside a board's name would shift the
    // fields after it when the line is read back.
    for (const char* bad : {"", "has blank", "tab\there"})
        EXPECT_EQ(store.SubmitScore(bad, kAda, 5, 1), Result::Refused) << bad;
    // These two lines hold the length limit from both sides: 129 characters are too many, 128 are
    // still a board of their own.
    EXPECT_EQ(store.SubmitScore(std::string(129, 'b'), kAda, 5, 1), Result::Refused);
    EXPECT_EQ(store.SubmitScore(std::string(128, 'b'), kAda, 5, 1), Result::NewBest);
}

// Fills the board with scores 100, 101, 102 and so on, all at time 1, which makes p0 with 100 the
// last entry. Two newcomers then try to get in, one that ties with p0 and one that beats it.
TEST(GameServiceStoreTest, AFullBoardKeepsItsBestEntries) {
    GameServiceStore store({});
    for (std::size_t i = 0; i < GameServiceStore::kMaxEntries; ++i)
        store.SubmitScore("best", {"p" + std::to_string(i), "P"}, 100 + static_cast<long long>(i), 1);
    // Ada's 100 equals p0's, but p0 has the earlier time, so Ada would rank one place past the
    // limit. With a time before 1 the tie would go the other way.
    EXPECT_EQ(store.SubmitScore("best", kAda, 100, 2), Result::OffTheBoard) << "below the lowest kept";
    EXPECT_EQ(store.SubmitScore("best", kAda, 150, 2), Result::NewBest);
    const auto board = store.Board("best");
    ASSERT_EQ(board.size(), GameServiceStore::kMaxEntries);
    // p0 with 100 dropped out, so p1 with 101 is now the last.
    EXPECT_EQ(board.back().value, 101) << "the lowest entry made room";
    EXPECT_TRUE(std::any_of(board.begin(), board.end(), [](const auto& s) { return s.playerId == "pada"; }));
}

// A kept report has no player yet; it gets one when SendKept is called with whoever signed in.
// Until then reports are merged, so that a long signed-out session does not pile up duplicates.
TEST(GameServiceStoreTest, ReportsKeptWhileSignedOutAreSentOnceAsThePlayer) {
    GameServiceStore store({});
    EXPECT_TRUE(store.KeepScore("best", 30));
    EXPECT_TRUE(store.KeepScore("best", 80));
    // True means that the report was acceptable, not that it replaced anything: 80 stays the kept
    // score.
    EXPECT_TRUE(store.KeepScore("best", 60));  // the best kept one goes
    EXPECT_TRUE(store.KeepAchievement("ach_a"));
    EXPECT_TRUE(store.KeepAchievement("ach_a"));
    EXPECT_FALSE(store.KeepScore("best", -5));
    EXPECT_FALSE(store.KeepAchievement("no good"));
    // Three scores on one board merge into one report and the repeated achievement into another.
    // The two refused reports add nothing.
    EXPECT_EQ(store.keptCount(), 2);

    // Ada already has 70 under the same id, so the kept 80 has to replace that entry rather than
    // add a second one.
    store.SubmitScore("best", kAda, 70, 1);
    const auto& player = store.SignInPlayer("pada", "Ada");
    EXPECT_EQ(store.SendKept(player, 9), 2);
    EXPECT_EQ(Ranking(store, "best"), "Ada=80");
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run if it is
    // empty.
    ASSERT_EQ(store.achievements().size(), 1u);
    EXPECT_EQ(store.achievements()[0].id, "ach_a");
    EXPECT_EQ(store.keptCount(), 0);
    // Sending empties the kept list, so a second sign-in cannot report the same things again.
    EXPECT_EQ(store.SendKept(player, 10), 0);
}

// One store writes and goes out of scope, then a second one on the same folder has to find
// everything in the files. The notes are shared by both, so the single emptiness check also covers
// the first Load, where the folder has no files yet: that is a normal start, not a warning.
TEST(GameServiceStoreTest, EverythingComesBackFromItsFiles) {
    platform_test::TempFolder dir;
    GameServiceStore::Notes notes;
    {
        GameServiceStore store(dir.path());
        store.Load(notes);
        const auto player = store.SignInPlayer("pada", "Ada");
        store.SubmitScore("best", player, 120, 1000);
        store.SubmitScore("best", kBo, 90, 1001);
        store.Unlock("ach_b", 1002);
        store.Unlock("ach_a", 1003);
        store.KeepScore("weekly", 7);
        store.KeepAchievement("ach_c");
        store.Save(notes);
    }
    GameServiceStore again(dir.path());
    again.Load(notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(again.player().id, "pada");
    EXPECT_EQ(again.player().name, "Ada");
    EXPECT_EQ(Ranking(again, "best"), "Ada=120 Bo=90");
    EXPECT_EQ(again.Board("best")[0].time, 1000);
    ASSERT_EQ(again.achievements().size(), 2u);
    // ach_b was unlocked first, at 1002, so it comes before ach_a: the order is that of unlocking,
    // not of the ids.
    EXPECT_EQ(again.achievements()[0].id, "ach_b");
    EXPECT_EQ(again.achievements()[1].time, 1003);
    EXPECT_EQ(again.keptCount(), 2);
    // A known player keeps the id; a new name shows on the board at the next report.
    EXPECT_EQ(again.SignInPlayer("pother", "Ada L.").id, "pada");
    // 100 does not beat the stored 120, yet the report still carries the new name to the board.
    // Returning early on a lower score would leave the old name there.
    EXPECT_EQ(again.SubmitScore("best", again.player(), 100, 1004), Result::NotBetter);
    EXPECT_EQ(Ranking(again, "best"), "Ada L.=120 Bo=90");
}

// Two kinds of damage are told apart: a bad line under a good header costs that line alone, while
// a wrong header rules out the whole file. Save is not called here, so the copies must be made by
// Load.
TEST(GameServiceStoreTest, ADamagedFileKeepsItsGoodLinesAndACopyOfItself) {
    platform_test::TempFolder dir;
    dir.Write("leaderboard.txt",
              "loglark-leaderboard 1\n"
              "best\tpada\t120\t1000\tAda\n"
              "best\tpbo\tlots\t1001\tBo\n"
              "garbage\n"
              "best\tpcy\t80\t1002\tCy\n");
    // The second line would look like an achievement, which is what proves that nothing below a
    // wrong header is taken.
    dir.Write("achievements.txt", "something else entirely\nach_a\t1\n");
    GameServiceStore store(dir.path());
    GameServiceStore::Notes notes;
    store.Load(notes);
    EXPECT_EQ(Ranking(store, "best"), "Ada=120 Cy=80");
    EXPECT_TRUE(store.achievements().empty()) << "a file of another kind is not read at all";
    EXPECT_TRUE(HasWarning(notes, "leaderboard.txt:3: unreadable line skipped"));
    EXPECT_TRUE(HasWarning(notes, "leaderboard.txt:4: unreadable line skipped"));
    EXPECT_TRUE(HasWarning(notes, "achievements.txt:1: not a file of this service"));
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("leaderboard.txt.damaged-")) {
            ++copies;
            EXPECT_NE(Read(e.path()).find("lots"), std::string::npos) << "the copy is the file as it was";
        }
        if (name.starts_with("achievements.txt.damaged-")) ++copies;
    }
    EXPECT_EQ(copies, 2);
}

// A failed Save must leave its data marked as unwritten. The later Unlock touches achievements
// alone, so the leaderboard reaches the disk only if the store remembers that its earlier write
// failed.
TEST(GameServiceStoreTest, AFolderThatCannotBeWrittenKeepsTheChangeUntilItCan) {
    platform_test::TempFolder dir;
    // A file where the service's folder should be: nothing can be made inside it.
    const auto folder = dir.path() / "game-service";
    dir.Write("game-service", "in the way\n");
    GameServiceStore store(folder);
    GameServiceStore::Notes notes;
    store.Load(notes);
    store.SubmitScore("best", kAda, 120, 1);
    store.Save(notes);
    EXPECT_TRUE(HasWarning(notes, "cannot write " + (folder / "leaderboard.txt").string()));
    EXPECT_EQ(Ranking(store, "best"), "Ada=120") << "nothing is lost in memory";

    // Once the disk takes it, the next save writes what was kept.
    std::filesystem::remove(folder);
    // The warning from the failed save is still in the list and would spoil the check below.
    notes.clear();
    store.Unlock("ach_a", 2);
    store.Save(notes);
    EXPECT_TRUE(notes.empty());
    GameServiceStore again(folder);
    again.Load(notes);
    EXPECT_EQ(Ranking(again, "best"), "Ada=120");
    EXPECT_EQ(again.achievements().size(), 1u);
}

TEST(GameServiceStoreTest, AFullDiskLeavesTheOldFileAsItWas) {
    platform_test::TempFolder dir;
    GameServiceStore::Notes notes;
    GameServiceStore store(dir.path());
    store.Load(notes);
    store.SubmitScore("best", kAda, 120, 1);
    store.Save(notes);
    const std::string before = Read(dir.path() / "leaderboard.txt");
    // Without this, an unreadable file would give two empty strings and the later comparison would
    // pass for nothing.
    ASSERT_NE(before.find("120"), std::string::npos);
    // No file may grow past a few bytes: the new text does not fit.
    store.SubmitScore("best", kAda, 130, 2);
    {
        // The header "loglark-leaderboard 1" alone is 21 bytes, so the write fails whatever the
        // scores are. The limit ends with the block, which lets the last Save succeed.
        loglark_test::FileSizeLimit full(16);
        store.Save(notes);
    }
    // The system's own reason is part of the warning, which shows that the size limit caused the
    // failure and not, say, a missing folder.
    EXPECT_TRUE(HasWarning(notes, "cannot write " + (dir.path() / "leaderboard.txt").string() + ": File too large"));
    EXPECT_EQ(Read(dir.path() / "leaderboard.txt"), before) << "never half a file";
    EXPECT_EQ(Ranking(store, "best"), "Ada=130");
    // symlink_status does not follow links, so even a dangling link left at the temporary name
    // would be noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.path() / "leaderboard.txt.tmp")));
    notes.clear();
    // Nothing has changed since the failed save, so this one writes 130 only because the change is
    // still pending.
    store.Save(notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_NE(Read(dir.path() / "leaderboard.txt").find("130"), std::string::npos) << "written once there is room";
}

TEST(GameServiceStoreTest, NamesAreCleanedForTheBoard) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Control characters are dropped, not turned into blanks, so "A\tda\n" becomes "Ada", and a
    // name with nothing left becomes "Player". The limit of 32 counts characters, not bytes: 33
    // two-byte letters are 66 bytes and come out as 64. In the last row the C1 control U+0085
    // goes, but the no-break space U+00A0 stays even at the end, where plain blanks are trimmed.
    const Case cases[] = {
        {"Ada", "Ada"},
        {"  Ada  ", "Ada"},
        {"", "Player"},
        {"\t\n", "Player"},
        {"A\tda\n", "Ada"},
        {std::string(40, 'x'), std::string(32, 'x')},
        // 33 two-byte letters: cut after the 32nd, never inside one.
        {[] {
             std::string s;
             for (int i = 0; i < 33; ++i) s += "\xc3\xa9";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 32; ++i) s += "\xc3\xa9";
             return s;
         }()},
        // Bytes that are not UTF-8 each show as U+FFFD: a Latin-1 letter, a lone continuation, a
        // cut sequence, an overlong slash, a surrogate, a value past U+10FFFF.
        {"Jos\xe9", "Jos\xef\xbf\xbd"},
        {"a\x80z",
         "a\xef\xbf\xbd"
         "z"},
        {"\xe2\x82", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        // Well-formed text of every length stays, C1 controls go.
        {"\xe2\x82\xac \xf0\x9f\x90\xa6 \xed\x9f\xbf", "\xe2\x82\xac \xf0\x9f\x90\xa6 \xed\x9f\xbf"},
        {"A\xc2\x85"
         "da\xc2\xa0",
         "Ada\xc2\xa0"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameServiceStore::CleanName(c.in), c.out) << c.in;
}

// Names read from the service's own files are cleaned the same way.
TEST(GameServiceStoreTest, NamesFromTheFilesAreText) {
    platform_test::TempFolder dir;
    dir.Write("leaderboard.txt", "loglark-leaderboard 1\nbest\tpada\t120\t1000\tJos\xe9\n");
    // The literal is split because a hex escape takes in all hex digits that follow: joined up,
    // "Ada" would be read as part of \xfe.
    dir.Write("player.txt",
              "loglark-game-service-player 1\nid\tpada\nname\t\xff\xfe"
              "Ada\n");
    GameServiceStore store(dir.path());
    GameServiceStore::Notes notes;
    store.Load(notes);
    // The bad byte costs the name one character, not the player the entry: the line is cleaned and
    // kept, not skipped as damaged.
    EXPECT_EQ(Ranking(store, "best"), "Jos\xef\xbf\xbd=120");
    EXPECT_EQ(store.player().name,
              "\xef\xbf\xbd\xef\xbf\xbd"
              "Ada");
}

// A score beyond what the game keeps (its scores are 32-bit) is refused wherever it comes from:
// a report, one kept while signed out, or a line of the files.
TEST(GameServiceStoreTest, AScoreBeyondTheGamesRangeIsRefused) {
    // Held as a long long so that kMax + 1 below is a real value just past the limit and does not
    // wrap around.
    constexpr long long kMax = GameServiceStore::kMaxScore;
    GameServiceStore store({});
    EXPECT_EQ(store.SubmitScore("best", kAda, kMax + 1, 1), Result::Refused);
    EXPECT_EQ(store.SubmitScore("best", kAda, 9223372036854775807LL, 1), Result::Refused);
    EXPECT_FALSE(store.KeepScore("best", 9223372036854775807LL));
    EXPECT_EQ(store.keptCount(), 0);
    EXPECT_EQ(store.SubmitScore("best", kBo, kMax, 1), Result::NewBest) << "the largest score is one";

    platform_test::TempFolder dir;
    // The huge score still fits a 64-bit integer, so it is its range that rules it out, not its
    // form. The good line after it shows that reading goes on.
    dir.Write("kept-reports.txt", "loglark-kept-reports 1\nscore\tbest\t9223372036854775807\nscore\tweekly\t70\n");
    dir.Write("leaderboard.txt",
              "loglark-leaderboard 1\nbest\tpada\t9223372036854775807\t1\tAda\n"
              "best\tpbo\t90\t2\tBo\n");
    GameServiceStore fromFiles(dir.path());
    GameServiceStore::Notes notes;
    fromFiles.Load(notes);
    EXPECT_EQ(Ranking(fromFiles, "best"), "Bo=90");
    EXPECT_TRUE(HasWarning(notes, "leaderboard.txt:2: unreadable line skipped"));
    EXPECT_TRUE(HasWarning(notes, "kept-reports.txt:2: unreadable line skipped"));
    EXPECT_EQ(fromFiles.keptCount(), 1);
    // The sign-in is an argument, so it is done before SendKept starts, and Cy becomes the owner
    // of the one report left.
    fromFiles.SendKept(fromFiles.SignInPlayer("pcy", "Cy"), 3);
    EXPECT_EQ(Ranking(fromFiles, "best"), "Bo=90") << "the forged record never reaches the board";
    EXPECT_EQ(Ranking(fromFiles, "weekly"), "Cy=70");
}

// Many lines, some repeated: each achievement once, in the order first unlocked, each player
// once per board with their best.
TEST(GameServiceStoreTest, LongFilesKeepEachAchievementAndPlayerOnce) {
    platform_test::TempFolder dir;
    std::string achievements = "loglark-achievements 1\n";
    std::string board = "loglark-leaderboard 1\n";
    // Each achievement appears three times, ach_7 at times 7, 1007 and 2007. Each player appears
    // six times with rising scores, so player K ends with a best of 2500 + K.
    for (int i = 0; i < 3000; ++i) {
        achievements += "ach_" + std::to_string(i % 1000) + "\t" + std::to_string(i) + "\n";
        board += "best\tp" + std::to_string(i % 500) + "\t" + std::to_string(i) + "\t" + std::to_string(i) + "\tN\n";
    }
    dir.Write("achievements.txt", achievements);
    dir.Write("leaderboard.txt", board);
    GameServiceStore store(dir.path());
    GameServiceStore::Notes notes;
    store.Load(notes);
    // Repeated lines and players who do not fit on the board are normal content, not damage, so
    // neither gives a warning.
    EXPECT_TRUE(notes.empty());
    ASSERT_EQ(store.achievements().size(), 1000u);
    EXPECT_EQ(store.achievements()[7].id, "ach_7");
    EXPECT_EQ(store.achievements()[7].time, 7) << "the first unlock counts";
    EXPECT_FALSE(store.Unlock("ach_999", 5000)) << "already unlocked";
    EXPECT_TRUE(store.Unlock("ach_1000", 5000));
    const auto best = store.Board("best");
    ASSERT_EQ(best.size(), GameServiceStore::kMaxEntries);
    EXPECT_EQ(best[0].playerId, "p499");
    EXPECT_EQ(best[0].value, 2999) << "each player's best line";
    // p499 leads with 2999 and the scores fall by one a place, so index 99 is p400 with 2900. This
    // needs kMaxEntries to be at least 100.
    EXPECT_EQ(best[99].value, 2900);
}

}  // namespace
