// The free present: its stored moment, the interval, the amounts and the countdown texts.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/platform/Device.h"
#include "game/data/Chart_Lng.h"
#include "game/progress/DailyRewardController.h"
#include "game/rules/Const.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchFolder.h"

namespace progress_test {
namespace {

using Present = DailyRewardController;

// Checks the free present by moving a settable clock and reading each result twice, through the
// controller and as the raw stored text. The fixture makes a wallet at 0 coins and the process's
// one controller, then sets the clock to kMoment. From there a test takes a present or writes a
// moment, moves the clock and asks how long the wait is. Random draws are fixed by seed where an
// exact amount matters, and the kill test runs its present in a child process on a store in a
// folder.
class FreePresentTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        wallet = MakeWallet(0);
        present = Present::Ready();
        Frame();
        WallClock::Set(kMoment);  // the frame above ran the clock on
    }

    // Goes round the controller, so a test can tell the text in the store from what the controller
    // makes of it.
    static std::string Stored() { return PlayerPrefs::GetString(Const::Key_NextRewardTime); }

    // A seed whose first present draw is `value` (50 to 100).
    static std::uint64_t SeedDrawing(int value) {
        // Tries seeds from 1 upwards until the first draw after seeding is the wanted one. The
        // trial uses up that draw, so a caller has to seed again with the result before
        // GainReward.
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            Random::InitState(seed);
            if (Present::GetRandomReward_FreePresent() == value) return seed;
        }
        ADD_FAILURE() << "no seed draws " << value;
        // ADD_FAILURE does not stop the test. The caller goes on with seed 0, which the loop does
        // not try.
        return 0;
    }

    CoinManager* wallet = nullptr;
    Present* present = nullptr;
};

TEST_F(FreePresentTest, TheStoredFormOfKnownMoments) {
    struct Case {
        WallClock::time_point utc;
        const char* text;
        std::int64_t ticks;
    };
    // The text is a signed 64-bit number with the top bit set and the ticks below it, which makes
    // it ticks minus 2^63. For 1970 that is 621355968000000000 - 9223372036854775808 =
    // -8602016068854775808. kMoment is 23:00 UTC on 31 January 2024, so a five-hour wait from it
    // crosses into February.
    const Case cases[] = {
        {sys_days{year{1970} / 1 / 1}, "-8602016068854775808", 621355968000000000LL},
        {sys_days{year{2000} / 1 / 1}, "-8592549220854775808", 630822816000000000LL},
        {kMoment, "-8584948648854775808", 638423388000000000LL},
        {sys_days{year{2024} / 2 / 1} + hours(8) + minutes(30) + seconds(15) + microseconds(123456),
         "-8584948306703541248", 638423730151234560LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Present::ToStoredForm(c.utc), c.text);
        // The cast to unsigned keeps the bit pattern, so the shift brings down the top two bits
        // without copies of the sign.
        const auto bits = static_cast<std::uint64_t>(std::stoll(c.text));
        EXPECT_EQ(bits >> 62, 0b10u) << "the local-time marker";
        EXPECT_EQ(static_cast<std::int64_t>(bits & Present::kTicksMask), c.ticks) << "UTC ticks since 0001-01-01";
        EXPECT_EQ(Present::FromStoredForm(c.text), c.utc);
        // Stored and read through the store (at that moment: one further ahead than the
        // interval would count as the interval).
        WallClock::Set(c.utc);
        present->StoreNextRewardTime(c.utc);
        EXPECT_EQ(Stored(), c.text);
        EXPECT_EQ(present->GetNextRewardTime(), c.utc);
    }
    // Below a tick, the moment is taken down to its tick.
    EXPECT_EQ(Present::ToStoredForm(kMoment + nanoseconds(99)), Present::ToStoredForm(kMoment));
}

TEST_F(FreePresentTest, AChangeOfTimeZoneMovesNeitherTheStoredTextNorTheWait) {
    // Taken before the zone changes, this text and wait are what each offset below has to
    // reproduce.
    present->ResetNextRewardTime();
    const std::string text = Stored();
    const auto wait = present->TimeUntilReward();
    EXPECT_EQ(wait, hours(5));
    for (seconds offset : {seconds(hours(-5)), seconds(0), seconds(hours(14)), seconds(hours(9) + minutes(30))}) {
        WallClock::SetUtcOffset(offset);
        EXPECT_EQ(present->TimeUntilReward(), wait);
        EXPECT_EQ(present->NextRewardTime(), kMoment + hours(5));
        // Writes the moment again under the new offset. Without this the loop would check reading
        // alone, and an offset that slipped into the written text would go unseen.
        present->ResetNextRewardTime();
        EXPECT_EQ(Stored(), text);
    }
}

TEST_F(FreePresentTest, AnUnreadableValueMeansThePresentIsAvailableAndIsNamedOnce) {
    // The entry with the trailing blank is kMoment's own valid text plus one character, so it is
    // refused for its form and not for its number.
    const char* bad[] = {
        "soon",
        "638423388000000000",     // ticks without the local marker
        "-1",                     // both top bits set
        "4611686018427387904",    // the UTC marker (01)
        "-8584948648854775808 ",  // trailing blank
        "+638423388000000000",
        "-99999999999999999999",  // beyond 64 bits
        "-6067627968000000001",   // beyond 9999-12-31
        "-4611686018427387905",   // 10 and every tick bit set
        "-9223372036854775808",   // tick 0: year 1, before the clock's range
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString(Const::Key_NextRewardTime, text);
        // Made after the value is stored and anew for each text. All ten texts are expected to log
        // one line, so "once" counts per bad value and not per process.
        loglark_test::LogCapture log;
        EXPECT_TRUE(present->CanRewardNow());
        EXPECT_EQ(present->GetNextRewardTime(), kMoment);
        EXPECT_EQ(present->GetDesc_RemainTime2(), "00:00:00");
        // ASSERT, because the next check reads lines()[0], which does not exist when nothing was
        // logged.
        ASSERT_EQ(log.lines().size(), 1u) << "logged once, however often it is read";
        EXPECT_NE(log.lines()[0].find("102389fckw0"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(Stored(), text) << "left as found";
    }
    // Taking the present writes a good value over it.
    present->GainReward();
    EXPECT_FALSE(present->CanRewardNow());
    EXPECT_EQ(Present::FromStoredForm(Stored()), kMoment + hours(5));
}

TEST_F(FreePresentTest, AvailableOnFirstStartAndAtTheMomentItself) {
    EXPECT_TRUE(present->CanRewardNow());
    EXPECT_EQ(present->TimeUntilReward(), nanoseconds(0));
    // With nothing stored the next moment is answered as now, which gives a wait of zero.
    EXPECT_EQ(present->GetNextRewardTime(), kMoment);
    present->StoreNextRewardTime(kMoment + seconds(1));
    EXPECT_FALSE(present->CanRewardNow());
    WallClock::Advance(seconds(1));
    EXPECT_TRUE(present->CanRewardNow()) << "a moment equal to now is available";
    present->StoreNextRewardTime(kMoment + hours(3));
    present->Test_RewardTimeFinish();
    EXPECT_TRUE(present->CanRewardNow());
}

TEST_F(FreePresentTest, ThePresentIsHiddenCoinsInStepsOfFiveAndTheWaitStartsAgain) {
    // Amounts go down to a multiple of five: 73 gives 70 and 54 gives 50, while 50 and 100, the
    // ends of the range, stay as drawn.
    for (auto [draw, granted] : {std::pair{73, 70}, {100, 100}, {50, 50}, {54, 50}}) {
        SCOPED_TRACE(draw);
        // The round before left a five-hour wait and the clock does not move here, so the moment
        // is removed to make the present available again.
        PlayerPrefs::DeleteKey(Const::Key_NextRewardTime);
        const int before = wallet->coins();
        const int shown = wallet->DisplayCoin();
        // SeedDrawing leaves the generator past the draw it found; seeding with its result makes
        // that draw come next.
        Random::InitState(SeedDrawing(draw));
        present->GainReward();
        EXPECT_EQ(present->lastGainReward, granted);
        EXPECT_EQ(wallet->coins(), before + granted);
        EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), before + granted);
        EXPECT_EQ(wallet->DisplayCoin(), shown) << "shown when the reward box reveals it";
        EXPECT_EQ(present->TimeUntilReward(), hours(5));
        EXPECT_FALSE(present->CanRewardNow());
        // Reveals the coins just granted, so the hidden part is back at zero before the next
        // round.
        wallet->FlushCoins(granted);
    }
    // The four grants add up: 70 + 100 + 50 + 50 = 270, with each one flushed.
    EXPECT_EQ(TraceOf("coins").back(), "coins\tvalue=270\thidden=0");
}

TEST_F(FreePresentTest, TheCountdownTexts) {
    Device::SetLanguageOverride(SystemLanguage::English);
    // Row 32 is the sentence GetDesc_RemainTime fills in. {0} has no padding and {1:00} has two
    // digits, hence "5h 00m" below. The language and the text are in place before Read.
    Resources::RegisterText("Chart/lng_en", "32\tNext free present in {0}h {1:00}m {2:00}s\n");
    Chart_Lng::Read();

    present->GainReward();
    EXPECT_EQ(present->GetDesc_RemainTime2(), "05:00:00");
    EXPECT_EQ(present->GetDesc_RemainTime(), "Next free present in 5h 00m 00s");
    WallClock::Advance(seconds(1));
    EXPECT_EQ(present->GetDesc_RemainTime2(), "04:59:59");
    // 04:59:59 less 52:50 is 04:07:09, which leaves one digit in each field and so shows the
    // padding.
    WallClock::Advance(minutes(52) + seconds(50));
    EXPECT_EQ(present->GetDesc_RemainTime2(), "04:07:09");
    EXPECT_EQ(present->GetDesc_RemainTime(), "Next free present in 4h 07m 09s");
    // The frame loop's time runs the clock on too.
    for (int i = 0; i < 59; ++i) Frame();
    // Fractions of a second are dropped, so the text reads 08 as soon as the clock has moved past
    // 09 at all, and up to one full second later.
    EXPECT_EQ(present->GetDesc_RemainTime2(), "04:07:08");

    // The hours are the whole wait, days included: 25 hours do not read as 1.
    // (The moment is stored to the 100 ns tick: a clock between ticks would show 24:29:59.)
    WallClock::Set(kMoment);
    present->rewardIntervalHours = 25;
    // The moment is worked out when it is written. Without this reset the store would still hold
    // kMoment + 5 hours from GainReward, whatever the interval now says.
    present->ResetNextRewardTime();
    WallClock::Advance(minutes(30));
    EXPECT_EQ(present->GetDesc_RemainTime2(), "24:30:00");
    EXPECT_EQ(present->GetDesc_RemainTime(), "Next free present in 24h 30m 00s");
    // Past the moment the countdown stays at zero.
    WallClock::Advance(hours(30));
    // The clock stands 30.5 hours after kMoment and the present was due at 25, so the difference
    // is 5.5 hours below zero.
    EXPECT_EQ(present->GetDesc_RemainTime2(), "00:00:00");
    // The override is static and would outlast this fixture, so it is taken back here.
    Device::SetLanguageOverride(std::nullopt);
}

// The clock set far ahead while the present was taken, or set back after it: the wait is never
// longer than one interval, and from there it counts down (the shorter moment is stored).
TEST_F(FreePresentTest, AClockSetBackNeverMakesTheWaitLongerThanTheInterval) {
    struct Case {
        const char* what;
        WallClock::time_point takenAt;
        hours waitAfter;  // the clock back at kMoment
    };
    // Taken one hour ahead, the stored moment is kMoment + 6 hours and gets cut to kMoment + 5.
    // Taken one hour before, it is kMoment + 4 hours, which is under the limit and stays.
    const Case cases[] = {
        {"taken in 2200", sys_days{year{2200} / 1 / 1} + hours(10), hours(5)},
        {"taken 6 hours ahead", kMoment + hours(6), hours(5)},
        {"taken 1 hour ahead", kMoment + hours(1), hours(5)},
        {"taken now: exactly one interval is kept", kMoment, hours(5)},
        {"taken 1 hour before: counts down as stored", kMoment - hours(1), hours(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for the ASSERT below: the last case starts at kMoment - 1 hour, while the case
        // before it left kMoment + 5 hours in the store.
        PlayerPrefs::DeleteKey(Const::Key_NextRewardTime);
        WallClock::Set(c.takenAt);
        ASSERT_TRUE(present->CanRewardNow());
        present->GainReward();
        EXPECT_EQ(present->TimeUntilReward(), hours(5));
        WallClock::Set(kMoment);
        const WallClock::duration want = c.waitAfter;
        // This read also writes the shortened moment back, so it has to come before the check of
        // the stored text.
        EXPECT_EQ(present->TimeUntilReward(), want);
        EXPECT_EQ(Present::FromStoredForm(Stored()), std::min(c.takenAt + hours(5), kMoment + hours(5)));
        EXPECT_EQ(present->GetDesc_RemainTime2(), want == hours(5) ? "05:00:00" : "04:00:00");
        WallClock::Advance(hours(2));
        EXPECT_EQ(present->TimeUntilReward(), want - hours(2)) << "it counts down from there";
        // The rest of the wait, 3 hours or 2, lands the clock exactly on the stored moment.
        WallClock::Advance(want - hours(2));
        EXPECT_TRUE(present->CanRewardNow());
    }
}

TEST_F(FreePresentTest, TheIntervalIsHoursMinutesAndSeconds) {
    present->rewardIntervalHours = 1;
    present->rewardIntervalMinutes = 2;
    present->rewardIntervalSeconds = 3;
    present->ResetNextRewardTime();
    EXPECT_EQ(present->TimeUntilReward(), hours(1) + minutes(2) + seconds(3));
}

TEST_F(FreePresentTest, TheAdRewardIsShownAtOnceInStepsOfFive) {
    std::set<int> seen;
    int total = 0;
    for (int i = 0; i < 300; ++i) {
        const int got = present->GiveAdsCoin();
        seen.insert(got);
        total += got;
    }
    // The set drops repeats: within 300 grants these seven amounts must all turn up and no other
    // may.
    EXPECT_EQ(seen, (std::set<int>{20, 25, 30, 35, 40, 45, 50}));
    // Equal without a flush, unlike the free present, whose coins stay hidden until they are
    // revealed.
    EXPECT_EQ(wallet->DisplayCoin(), total);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), total);
    // With both ends at 33 there is one possible draw, and it goes down to 30.
    present->minRewardValue = present->maxRewardValue = 33;
    EXPECT_EQ(present->GiveAdsCoin(), 30);
}

TEST_F(FreePresentTest, WithoutAWalletNothingIsTakenOrGranted) {
    DestroyImmediate(wallet->gameObject());
    loglark_test::LogCapture log;
    present->GainReward();
    // No moment may be written when no coins can be paid, or the player would wait five hours for
    // nothing.
    EXPECT_TRUE(present->CanRewardNow()) << "the present is still there";
    EXPECT_EQ(present->GiveAdsCoin(), 0);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(FreePresentTest, OneControllerForTheProcess) {
    EXPECT_EQ(Present::Ready(), present);
    EXPECT_EQ(present->gameObject()->name(), "DailyRewardController");
    EXPECT_TRUE(present->gameObject()->keptAcrossLoads());
    // Held in a Ref because the second controller is destroyed by the end of the frame. The Ref
    // then tests as empty, where a plain pointer would dangle.
    Ref<Present> copy = GameObject::Create("Copy")->AddComponent<Present>();
    Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Present::Instance.get(), present);
}

TEST_F(FreePresentTest, AKillRightAfterThePresentLeavesCoinsAndMomentTogether) {
    const loglark_test::ScratchFolder scratch("present");
    const std::string folder = scratch.string();
    PlayerPrefs::OpenInMemory();  // the parent holds no file open across the fork
    ASSERT_TRUE(loglark_test::KilledBySigkill(loglark_test::RunInChild([&] {
        PlayerPrefs::Open(folder);
        // The wallet from SetUp was built on another store, so the child replaces it after opening
        // the folder.
        DestroyImmediate(wallet->gameObject());
        MakeWallet(0);
        // 85 is a multiple of five, so the draw and the grant are the same number.
        Random::InitState(SeedDrawing(85));
        present->GainReward();
        // SIGKILL cannot be caught: no destructor or exit handler runs, and the folder holds just
        // what was written before GainReward returned.
        raise(SIGKILL);
    })));
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt(Const::Key_PPK_COINS), 85);
    EXPECT_EQ(Present::FromStoredForm(Stored()), kMoment + hours(5));
    // Lets go of the folder's store before scratch goes out of scope.
    PlayerPrefs::OpenInMemory();
}

}  // namespace
}  // namespace progress_test
