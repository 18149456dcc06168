// The game's notifications: each rule's time and texts on a set wall clock, replacement, the
// hourly pass, the free present's notice, a restart, and a language table that is missing.

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"
#include "game/data/Chart_Lng.h"
#include "game/data/Msg.h"
#include "game/progress/CoinManager.h"
#include "game/progress/DailyRewardController.h"
#include "game/services/GameLocalPush.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/ui/WindowTestSupport.h"

namespace window_test {
namespace {

using engine::LocalNotifications;
using namespace std::chrono;

// 2024-05-31 07:00:00 UTC.
const WallClock::time_point kMoment = sys_days{year{2024} / 5 / 31} + hours(7);

// Holds the wall clock at one known moment, so that due times can be compared exactly, and puts a
// wallet in place for the presents that are taken.
class GameLocalPushTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        {
            BuildScope build;
            wallet = GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        }
        Frame();
        WallClock::Reset();
        WallClock::Set(kMoment);
        WallClock::SetUtcOffset(hours(9));
    }
    void TearDown() override {
        WallClock::Reset();
        WindowTest::TearDown();
    }

    // The six titles a notice may carry, in the language loaded at the time of the call: call it
    // again after the language changes, and not with the table cleared.
    static std::set<std::string> Descs() {
        std::set<std::string> texts;
        for (int n = 0; n < 6; ++n) texts.insert(Chart_Lng::GetText(Msg::LocalPush_Desc_First + n));
        return texts;
    }
    // A missing notice gives duration::min(), which matches no expected delay, so the comparison
    // fails instead of reading an empty result.
    static WallClock::duration Delay(int id) {
        const auto r = LocalNotifications::Find(id);
        return r ? r->fireAt - WallClock::Now() : WallClock::duration::min();
    }

    CoinManager* wallet = nullptr;
};

TEST_F(GameLocalPushTest, TheStartScheduleGivesEachRuleItsTimeAndTexts) {
    // A present taken 2 h 30 min ago: the next is due in 2 h 30 min.
    DailyRewardController* present = DailyRewardController::Ready();
    present->StoreNextRewardTime(kMoment + hours(2) + minutes(30));
    GameLocalPush::Ready()->Start_LocalPush_Schedule();
    const auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 3u);
    struct Rule {
        int id;
        WallClock::time_point at;
    };
    const Rule rules[] = {
        {GameLocalPush::LOCALPUSH_ID_FREE_PRESENT, kMoment + hours(2) + minutes(30)},
        {GameLocalPush::LOCALPUSH_ID_24HOUR, kMoment + hours(24)},
        {GameLocalPush::LOCALPUSH_ID_48HOUR, kMoment + hours(48)},
    };
    // Compared by index, so the order of the pending list counts too: 09:30 the same day, then
    // 07:00 UTC on 1 June and on 2 June.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pending[i].id, rules[i].id);
        EXPECT_EQ(pending[i].fireAt, rules[i].at) << rules[i].id;
        EXPECT_EQ(pending[i].text, "A free present is waiting for you. Tap to play!") << rules[i].id;
        EXPECT_EQ(Descs().count(pending[i].title), 1u) << pending[i].title;
        EXPECT_EQ(pending[i].smallIcon, "isn_icon");
    }
}

TEST_F(GameLocalPushTest, TheTextsFollowThePlayersLanguage) {
    Device::SetLanguageOverride(23);  // Korean
    // Read must come after the override, or the table would still hold the former language; Descs
    // below then yields the Korean titles.
    Chart_Lng::Clear();
    Chart_Lng::Read();
    GameLocalPush::Ready()->RegistLocalPush_24Hour();
    const auto r = LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_24HOUR);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "무료 선물이 기다리고 있어요. 눌러서 바로 플레이하세요!");
    EXPECT_EQ(Descs().count(r->title), 1u) << r->title;
}

TEST_F(GameLocalPushTest, EachSchedulingDrawsOneOfTheSixTitlesAndReplacesWhatTheIdHeld) {
    GameLocalPush* push = GameLocalPush::Ready();
    std::set<std::string> seen;
    // Long enough for all six: with even draws, one given title stays away for 200 rounds with a
    // chance of (5/6)^200, about 1.5e-16.
    for (int i = 0; i < 200; ++i) {
        push->RegistLocalPush_24Hour();
        push->RegistLocalPush_48Hour();
        push->RegistLocalPush_PresentFreeCoin();
        seen.insert(LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_24HOUR)->title);
    }
    EXPECT_EQ(seen, Descs()) << "every one of the six, and nothing else";
    // A new player's present is due now: only the two reminders are pending.
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
    // A due time that is not in the future gives no notice, so the present's 200 calls scheduled
    // nothing.
    EXPECT_FALSE(LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_FREE_PRESENT));
    EXPECT_LE(DailyRewardController::Instance->TimeUntilReward(), WallClock::duration::zero());
}

TEST_F(GameLocalPushTest, TakingThePresentReschedulesItsNoticeAtOnceAndItIsShownWhenDue) {
    GameLocalPush::Ready()->Start_LocalPush_Schedule();
    EXPECT_FALSE(LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_FREE_PRESENT));
    DailyRewardController::Ready()->GainReward();
    // Exact equality holds because no frame has run since GainReward, so the clock has not moved.
    EXPECT_EQ(Delay(GameLocalPush::LOCALPUSH_ID_FREE_PRESENT), hours(5)) << "without waiting for the hourly pass";
    EXPECT_EQ(LocalNotifications::Pending().size(), 3u);

    // Five hours on, with the game running: the notice is shown, once.
    WallClock::Advance(hours(5));
    // The first frame shows the notice; the second would show it again if it had stayed pending.
    Frame();
    Frame();
    const auto shown = LocalNotifications::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, GameLocalPush::LOCALPUSH_ID_FREE_PRESENT);
    EXPECT_EQ(shown[0].text, "A free present is waiting for you. Tap to play!");
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
}

TEST_F(GameLocalPushTest, TheHourlyPassPushesTheRemindersBackAndRunsOncePerNotifier) {
    GameLocalPush* push = GameLocalPush::Ready();
    // Stands for the hour. It is set before the start so that the first wait already uses it.
    push->schedulePeriod = 60.0f;
    push->Start_LocalPush_Schedule();
    push->Start_LocalPush_Schedule();  // a second start adds no second pass
    const auto firstAt = LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_24HOUR)->fireAt;
    // 59 s is short of the 60 s period; two more pass it. The new time is a day after that pass,
    // hence 60 s later than the first, give or take a frame.
    Run(59.0);
    EXPECT_EQ(LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_24HOUR)->fireAt, firstAt);
    Run(2.0);
    const auto secondAt = LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_24HOUR)->fireAt;
    EXPECT_NEAR(duration<double>(secondAt - firstAt).count(), 60.0, 0.05) << "a day from the pass";
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);

    // Disabled, the notifier forgets that it schedules; enabled again, a start starts it again.
    push->gameObject()->SetActive(false);
    // A start adds no pass while this flag is up, so the flag must fall when the notifier is
    // disabled, or the reminders would not be pushed back again.
    EXPECT_FALSE(push->m_isScheduleing);
    push->gameObject()->SetActive(true);
    push->Start_LocalPush_Schedule();
    EXPECT_TRUE(push->m_isScheduleing);
}

TEST_F(GameLocalPushTest, NoticesOutliveTheGameAndTheNextStartReplacesThem) {
    platform_test::TempFolder dir;
    const auto store = dir.path() / "notifications.txt";
    LocalNotifications::SetStoreFile(store);
    DailyRewardController::Ready()->StoreNextRewardTime(kMoment + hours(3));
    GameLocalPush::Ready()->Start_LocalPush_Schedule();

    // The game quits; an hour later it starts again.
    DestroyImmediate(GameLocalPush::ins->gameObject());
    // Reset clears what is held in memory; naming the same file again brings the notices back from
    // disk, as a new process would.
    LocalNotifications::Reset();
    LocalNotifications::SetStoreFile(store);
    WallClock::Advance(hours(1));
    // No notifier exists at this point, so the three come from the file alone.
    EXPECT_EQ(LocalNotifications::Pending().size(), 3u);
    EXPECT_EQ(Delay(GameLocalPush::LOCALPUSH_ID_24HOUR), hours(23));
    GameLocalPush::Ready()->Start_LocalPush_Schedule();
    EXPECT_EQ(LocalNotifications::Pending().size(), 3u) << "at most one notice per id";
    // The reminders count from the new start, so 23 hours become 24 again. The present keeps its
    // fixed moment: 3 hours less the one that passed leaves 2.
    EXPECT_EQ(Delay(GameLocalPush::LOCALPUSH_ID_24HOUR), hours(24));
    EXPECT_EQ(Delay(GameLocalPush::LOCALPUSH_ID_FREE_PRESENT), hours(2));
}

TEST_F(GameLocalPushTest, WithoutItsTextsANoticeIsLeftOutAndThePresentStillPays) {
    DailyRewardController* present = DailyRewardController::Ready();
    GameLocalPush::Ready()->RegistLocalPush_24Hour();
    // Puts a notice under the present's id ten minutes ahead, so the test can tell a removed
    // notice from one that was not there.
    LocalNotifications::Schedule(GameLocalPush::LOCALPUSH_ID_FREE_PRESENT, "old", "old", "isn_icon", minutes(10));
    Chart_Lng::Clear();
    loglark_test::LogCapture log;
    const int before = wallet->coins();
    present->GainReward();
    EXPECT_GT(wallet->coins(), before) << "the coins are granted";
    EXPECT_FALSE(present->CanRewardNow());
    EXPECT_TRUE(log.Contains("notice 1 not scheduled"));
    EXPECT_FALSE(LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_FREE_PRESENT))
        << "the old notice would have come at the old time";
    // Only the id being rescheduled is dropped; the reminder made while the table was there stays.
    EXPECT_TRUE(LocalNotifications::Find(GameLocalPush::LOCALPUSH_ID_24HOUR));
}

}  // namespace
}  // namespace window_test
