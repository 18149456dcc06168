/*
 * Drives LocalGameService by hand: a test asks for a sign-in or reports a score, then starts
 * frames and pumps until the answers have come. Requests wait in the service and are answered
 * inside Pump, in the order asked, on frames drawn from the seed. Reports made while signed out
 * are kept, on disk if a folder is set, and reach the board at the next sign-in. The wall clock is
 * pinned, so time stamps can be compared exactly.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/WallClock.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LocalGameService;
using Mode = LocalGameService::SignInMode;
using namespace std::chrono;

// The service's settings and the wall clock are static, so they are reset on both sides of a test.
// The base fixture is set up first and torn down last, which keeps the engine in place while these
// resets run.
class LocalGameServiceTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalGameService::ResetSettings();
        engine::WallClock::Reset();
        engine::WallClock::Set(sys_days{year{2024} / 5 / 31} + hours(7));
    }
    void TearDown() override {
        LocalGameService::ResetSettings();
        engine::WallClock::Reset();
        EngineTest::TearDown();
    }

    // No folder is set, so a service made from these options keeps its reports in memory. A test
    // that needs the disk fills in the folder itself.
    static LocalGameService::Options Memory(Mode mode, std::uint64_t seed = 7) {
        LocalGameService::Options o;
        o.signIn = mode;
        o.seed = seed;
        o.playerName = "Ada";
        return o;
    }
    // One frame of the game loop: the frame starts, then the owner pumps the service.
    static void Frame(LocalGameService& service) {
        // The frame has to start before the pump: answers are due by frame number, and a pump
        // within the asking frame delivers nothing.
        engine::Time::BeginFrame(1.0 / 60.0);
        service.Pump();
    }
    static void Frames(LocalGameService& service, int n) {
        for (int i = 0; i < n; ++i) Frame(service);
    }
};

// The frames a sign-in and two reports are answered on, from a service made with `seed`.
std::vector<std::int64_t> AnswerFrames(std::uint64_t seed) {
    // Frame numbers are compared between calls, so the count has to start from the same place each
    // time.
    loglark_test::ResetEngine();
    LocalGameService::Options o;
    o.seed = seed;
    LocalGameService service(o);
    std::vector<std::int64_t> frames;
    const std::thread::id main = std::this_thread::get_id();
    // Asked before the sign-in, so this score is made signed out and can reach the board only once
    // the sign-in has succeeded.
    service.SubmitScore("best", 10);
    service.SignIn([&](const LocalGameService::SignInAnswer&) {
        EXPECT_EQ(std::this_thread::get_id(), main) << "answers come on the thread that pumps";
        frames.push_back(engine::Time::frameCount());
    });
    service.SubmitScore("best", 20);
    std::size_t seen = 0;
    for (int i = 0; i < 300; ++i) {
        engine::Time::BeginFrame(1.0 / 60.0);
        service.Pump();
        // A report's answer shows in what the service says about the board.
        if (service.Leaderboard("best").size() > seen || (seen == 1 && service.Leaderboard("best")[0].value == 20)) {
            frames.push_back(engine::Time::frameCount());
            // With one player the board has one entry, so a value of 2 ends the recording. The
            // result is two frames: the sign-in's answer and the first frame on which the board
            // shows a score.
            seen = 2;
        }
    }
    return frames;
}

TEST_F(LocalGameServiceTest, AnswersComeInsidePumpOnFramesTheSeedDecides) {
    const auto first = AnswerFrames(7);
    ASSERT_EQ(first.size(), 2u) << "the sign-in and the report after it";
    EXPECT_GE(first[0], 20) << "a sign-in takes its time";
    EXPECT_LE(first[0], 90);
    EXPECT_GE(first[1], first[0]) << "in the order asked";
    for (int run = 0; run < 3; ++run) EXPECT_EQ(AnswerFrames(7), first) << "same seed, same frames";
    bool differs = false;
    // Another seed may land on the same frames by chance, so up to eight, 8 to 15, are tried until
    // one differs.
    for (std::uint64_t seed = 8; seed < 16 && !differs; ++seed) differs = AnswerFrames(seed) != first;
    EXPECT_TRUE(differs) << "the seed decides the frames";
}

TEST_F(LocalGameServiceTest, NothingArrivesWithoutPumpOrBeforeItsFrame) {
    LocalGameService service(Memory(Mode::Ok));
    int answers = 0;
    service.SignIn([&](const LocalGameService::SignInAnswer&) { ++answers; });
    // Whatever the thread has done by now, the asking frame gets nothing.
    for (int i = 0; i < 50; ++i) service.Pump();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(service.IsSignedIn());
    Frame(service);
    EXPECT_EQ(answers, 0) << "not one frame later either: a sign-in takes at least 20";
    // With the frame above this makes 101, beyond the 90 that the previous test allows a sign-in.
    Frames(service, 100);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(service.IsSignedIn());
}

TEST_F(LocalGameServiceTest, SignInAnswersAsConfigured) {
    struct Case {
        Mode mode;
        int answers;
        bool signedIn;
        const char* message;
    };
    // A hung sign-in has no answer, so its message is null and is never compared: the loop moves
    // on before reading it.
    const Case cases[] = {
        {Mode::Ok, 1, true, ""},
        {Mode::Fail, 1, false, "The game service refused the sign-in."},
        {Mode::Hang, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        LocalGameService service(Memory(c.mode));
        std::vector<LocalGameService::SignInAnswer> answers;
        service.SignIn([&](const LocalGameService::SignInAnswer& a) { answers.push_back(a); });
        service.SubmitScore("best", 40);
        // Five seconds of frames at 60 a second, long enough that a missing answer means none is
        // coming.
        Frames(service, 300);
        // The report behind the sign-in is answered whatever became of the sign-in.
        EXPECT_EQ(service.Leaderboard("best").size(), c.signedIn ? 1u : 0u) << LocalGameService::Name(c.mode);
        EXPECT_EQ(service.keptReports(), c.signedIn ? 0 : 1) << LocalGameService::Name(c.mode);
        // An assertion that stops the test, since the checks below index the first answer.
        ASSERT_EQ(static_cast<int>(answers.size()), c.answers) << LocalGameService::Name(c.mode);
        EXPECT_EQ(service.IsSignedIn(), c.signedIn) << LocalGameService::Name(c.mode);
        EXPECT_EQ(service.outstanding(), 0u) << "a hung sign-in holds nothing up behind it";
        if (c.answers == 0) continue;
        EXPECT_EQ(answers[0].signedIn, c.signedIn);
        EXPECT_EQ(answers[0].message, c.message);
        if (c.signedIn) {
            EXPECT_EQ(answers[0].player.name, "Ada");
            EXPECT_FALSE(answers[0].player.id.empty());
            EXPECT_EQ(service.player().id, answers[0].player.id);
        }
    }
}

TEST_F(LocalGameServiceTest, ReportsMadeSignedOutAreKeptOnDiskAndSentAtTheNextSignIn) {
    platform_test::TempFolder dir;
    LocalGameService::Options o = Memory(Mode::Fail);
    o.folder = dir.path();
    {
        LocalGameService service(o);
        service.SignIn(nullptr);
        service.SubmitScore("best", 120);
        service.SubmitScore("best", 90);
        service.UnlockAchievement("ach_score_50");
        Frames(service, 200);
        EXPECT_FALSE(service.IsSignedIn());
        // Three reports were made but two are kept: the two scores are for the same board and
        // count as one, and the achievement is the other.
        EXPECT_EQ(service.keptReports(), 2);
        EXPECT_TRUE(service.Leaderboard("best").empty());
        service.SubmitScore("best", 150);
        // Quit before that answer comes: the report is still kept.
    }
    o.signIn = Mode::Ok;
    // The same folder is the only link to the first service, so whatever reaches the board below
    // was read from disk. That includes the 150, which was never pumped.
    LocalGameService service(o);
    // The clock runs on with the frames: 200 of them at 1/60 s are about 3.3 s, so this reads
    // three whole seconds after the unlock. That is enough to tell a stamp made at the sign-in
    // from one made at the unlock.
    const auto signInTime = duration_cast<seconds>(engine::WallClock::Now().time_since_epoch()).count();
    service.SignIn(nullptr);
    Frames(service, 200);
    ASSERT_TRUE(service.IsSignedIn());
    EXPECT_EQ(service.keptReports(), 0);
    const auto board = service.Leaderboard("best");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].value, 150);
    EXPECT_EQ(board[0].playerName, "Ada");
    ASSERT_EQ(service.Achievements().size(), 1u);
    EXPECT_EQ(service.Achievements()[0].id, "ach_score_50");
    EXPECT_EQ(service.Achievements()[0].time, signInTime) << "sent, and stamped, at the sign-in";
    // Signed in, a report goes straight to the board; a lower one changes nothing.
    service.SubmitScore("best", 151);
    service.SubmitScore("best", 20);
    loglark_test::LogCapture log;
    // Refused reports show up as log lines only: the calls give the caller no result to test here.
    service.UnlockAchievement("not an id");
    service.SubmitScore("best", -1);
    Frames(service, 60);
    EXPECT_EQ(service.Leaderboard("best")[0].value, 151);
    EXPECT_EQ(service.Achievements().size(), 1u);
    EXPECT_TRUE(log.Contains("game service: achievement \"not an id\" refused"));
    EXPECT_TRUE(log.Contains("game service: score -1 for \"best\" refused"));
}

TEST_F(LocalGameServiceTest, AFolderThatCannotBeWrittenIsALogLineAndTheScoreStandsForTheSession) {
    platform_test::TempFolder dir;
    // A plain file stands where the folder should be, so nothing can be created beneath it,
    // whatever the user's permissions.
    dir.Write("blocked", "a file, not a folder\n");
    LocalGameService::Options o = Memory(Mode::Ok);
    o.folder = dir.path() / "blocked";
    loglark_test::LogCapture log;
    LocalGameService service(o);
    service.SignIn(nullptr);
    service.SubmitScore("best", 120);
    Frames(service, 200);
    EXPECT_TRUE(service.IsSignedIn());
    EXPECT_TRUE(log.Contains("game service: cannot write " + (o.folder / "leaderboard.txt").string()));
    // The score is on the board although its file could not be written: a failed save does not
    // undo the report.
    ASSERT_EQ(service.Leaderboard("best").size(), 1u);
    EXPECT_EQ(service.Leaderboard("best")[0].value, 120);
}

TEST_F(LocalGameServiceTest, TheSettingsFileAndTheCommandLineDecideHowSignInAnswers) {
    platform_test::TempFolder dir;
    EXPECT_EQ(LocalGameService::FromSettings(1).signIn, Mode::Ok) << "no data folder: ok";
    EXPECT_TRUE(LocalGameService::FromSettings(1).folder.empty()) << "and nothing on disk";

    LocalGameService::SetDataFolder(dir.path());
    // Saved reports go in a subfolder of the data folder, while the settings file game-service.txt
    // lies beside it.
    EXPECT_EQ(LocalGameService::FromSettings(1).folder, dir.path() / "game-service");
    struct Case {
        const char* file;
        Mode mode;
        const char* name;
        const char* warning;  // null: none
    };
    // Keys and values are matched without regard to case, and a file that leaves out the player
    // gets "Player". A bad value or an unknown key costs one warning with its line number, and the
    // sign-in mode stays at ok.
    const Case cases[] = {
        {"signin = hang\nplayer = Bo\n", Mode::Hang, "Bo", nullptr},
        {"SIGNIN=Fail\n", Mode::Fail, "Player", nullptr},
        {"signin = maybe\n", Mode::Ok, "Player", "game-service.txt:1: signin is ok, fail or hang, not \"maybe\""},
        {"colour = blue\n", Mode::Ok, "Player", "game-service.txt:1: unknown setting \"colour\" ignored"},
    };
    for (const Case& c : cases) {
        dir.Write("game-service.txt", c.file);
        const auto o = LocalGameService::FromSettings(3);
        EXPECT_EQ(o.signIn, c.mode) << c.file;
        EXPECT_EQ(o.playerName, c.name) << c.file;
        EXPECT_EQ(o.seed, 3u);
        if (c.warning) {
            ASSERT_EQ(o.warnings.size(), 1u) << c.file;
            EXPECT_NE(o.warnings[0].find(c.warning), std::string::npos) << o.warnings[0];
        } else {
            EXPECT_TRUE(o.warnings.empty()) << c.file;
        }
    }
    dir.Write("game-service.txt", "signin = hang\n");
    // The file still says hang, so Fail can only come from the override.
    LocalGameService::SetSignInOverride(Mode::Fail);
    EXPECT_EQ(LocalGameService::FromSettings(1).signIn, Mode::Fail) << "--game-service wins over the file";

    for (const char* text : {"ok", "OK", "fail", "hang"}) EXPECT_TRUE(LocalGameService::ParseSignInMode(text)) << text;
    // The whole text has to match: a trailing space or an extra letter gives no mode rather than a
    // near one.
    for (const char* text : {"", "yes", "ok ", "hangs"}) EXPECT_FALSE(LocalGameService::ParseSignInMode(text)) << text;
}

}  // namespace
