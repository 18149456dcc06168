/*
 * Checks how LocalNotifications holds, saves and fires requests, with the wall clock moved by
 * hand. Schedule turns a delay into a fixed moment and files the request under its id, and a store
 * file, if set, lets it outlive a restart. Pump fires what has come due: by default it is recorded
 * in shown(), and in desktop mode it is passed to a notifier program. Requests that fell due while
 * the game was closed are dropped when the store is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LocalNotifications;
using engine::WallClock;
using namespace std::chrono;

// 2024-05-31 07:00:00 UTC, 16:00 in Seoul.
const WallClock::time_point kMoment = sys_days{year{2024} / 5 / 31} + hours(7);

class LocalNotificationsTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LocalNotifications::Reset();
        WallClock::Reset();
        WallClock::Set(kMoment);
        // A fixed offset keeps the local times in the listing test the same on any machine.
        WallClock::SetUtcOffset(hours(9));
    }
    void TearDown() override {
        LocalNotifications::Reset();
        WallClock::Reset();
        EngineTest::TearDown();
    }

    // Keeps the order that Pending gives, soonest first, so the tests compare order as well as
    // content.
    static std::vector<int> PendingIds() {
        std::vector<int> ids;
        for (const auto& r : LocalNotifications::Pending()) ids.push_back(r.id);
        return ids;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The game quits and starts again on the same store.
    static void Restart(const std::filesystem::path& store) {
        // The reset drops what is held in memory, so anything pending afterwards came from the
        // store.
        LocalNotifications::Reset();
        LocalNotifications::SetStoreFile(store);
    }
};

TEST_F(LocalNotificationsTest, AnIdHoldsOneRequestThatReplacesTheLastAndCanBeCancelled) {
    // Scheduled out of order on purpose: the delays are 24, 48 and 5 hours, so the expected order
    // of ids is 1, 2, 3.
    EXPECT_TRUE(LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24)));
    EXPECT_TRUE(LocalNotifications::Schedule(3, "Lark", "Come back", "isn_icon", hours(48)));
    EXPECT_TRUE(LocalNotifications::Schedule(1, "Gift", "Your present", "isn_icon", hours(5)));
    EXPECT_EQ(PendingIds(), (std::vector<int>{1, 2, 3})) << "soonest first";
    EXPECT_EQ(LocalNotifications::Find(1)->fireAt, kMoment + hours(5));

    // An hour on, the reminders are pushed back and replace what their ids held.
    WallClock::Advance(hours(1));
    LocalNotifications::Schedule(2, "Night", "Lantern", "isn_icon", hours(24));
    EXPECT_EQ(PendingIds(), (std::vector<int>{1, 2, 3}));
    const auto two = LocalNotifications::Find(2);
    // The delay counts from the moment of the call: one hour already gone plus 24.
    EXPECT_EQ(two->fireAt, kMoment + hours(25));
    EXPECT_EQ(two->title, "Night");
    EXPECT_EQ(two->text, "Lantern");
    EXPECT_EQ(two->smallIcon, "isn_icon");

    // Already due: nothing to announce, and what the id held goes.
    EXPECT_FALSE(LocalNotifications::Schedule(1, "Gift", "Your present", "isn_icon", seconds(0)));
    EXPECT_FALSE(LocalNotifications::Schedule(1, "Gift", "Your present", "isn_icon", -minutes(3)));
    EXPECT_EQ(PendingIds(), (std::vector<int>{2, 3}));

    LocalNotifications::Cancel(3);
    // Cancelling an id that holds nothing has no effect.
    LocalNotifications::Cancel(99);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
    LocalNotifications::CancelAll();
    EXPECT_TRUE(PendingIds().empty());
}

TEST_F(LocalNotificationsTest, RequestsOutliveTheProcessAndThoseThatFellDueMeanwhileAreDropped) {
    platform_test::TempFolder dir;
    const auto store = dir.path() / "notifications.txt";
    LocalNotifications::SetStoreFile(store);
    // The store puts one request on a line with tabs between its fields, so a tab, newline or
    // backslash in a text has to be escaped to survive. The extra 250 ms show that moments are
    // kept to the millisecond.
    LocalNotifications::Schedule(1, "Gift\tis\\ready", "Line one\nline two", "isn_icon", hours(5) + milliseconds(250));
    LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24));

    Restart(store);
    const auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "Gift\tis\\ready") << "odd characters come back as they were";
    EXPECT_EQ(pending[0].text, "Line one\nline two");
    EXPECT_EQ(pending[0].fireAt, kMoment + hours(5) + milliseconds(250));
    EXPECT_EQ(pending[1].fireAt, kMoment + hours(24));

    // Six hours with the game closed: the present's notice fired meanwhile.
    WallClock::Advance(hours(6));
    // Capturing starts before the restart, because the drop is logged while the store is taken up
    // again.
    loglark_test::LogCapture log;
    Restart(store);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
    EXPECT_TRUE(log.Contains("notice 1 came due while the game was closed; dropped"));
    EXPECT_TRUE(LocalNotifications::shown().empty()) << "the player is back: nothing to show";
    EXPECT_EQ(Read(store).find("Gift"), std::string::npos) << "the store forgot it too";
}

TEST_F(LocalNotificationsTest, ANoticeThatComesDueWhileTheGameRunsIsShownOnce) {
    LocalNotifications::Schedule(1, "Gift", "Your present", "isn_icon", minutes(30));
    LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24));
    LocalNotifications::Pump();
    EXPECT_TRUE(LocalNotifications::shown().empty());
    WallClock::Advance(minutes(29));
    LocalNotifications::Pump();
    EXPECT_TRUE(LocalNotifications::shown().empty());
    // The clock runs on with the frames.
    for (int i = 0; i < 61 * 60; ++i) engine::Time::BeginFrame(1.0 / 60.0);
    LocalNotifications::Pump();
    // The second pump must find nothing: firing takes the request off the pending list.
    LocalNotifications::Pump();
    ASSERT_EQ(LocalNotifications::shown().size(), 1u);
    EXPECT_EQ(LocalNotifications::shown()[0].id, 1);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
}

TEST_F(LocalNotificationsTest, ADamagedStoreKeepsItsGoodLinesAndOneThatCannotBeWrittenKeepsThemInMemory) {
    platform_test::TempFolder dir;
    // The store writes a moment as milliseconds since the epoch.
    const auto future = std::to_string(duration_cast<milliseconds>((kMoment + hours(2)).time_since_epoch()).count());
    dir.Write("notifications.txt",
              "loglark-notifications 1\n"
              "2\t" +
                  future +
                  "\tisn_icon\tLogs\tCome back\n"
                  "three\t" +
                  future +
                  "\tisn_icon\tLark\tCome back\n"
                  "3\t" +
                  future +
                  "\tisn_icon\tBad escape \\q\tCome back\n"
                  "4\t" +
                  future + "\tmissing fields\n");
    loglark_test::LogCapture log;
    LocalNotifications::SetStoreFile(dir.path() / "notifications.txt");
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
    for (int line : {3, 4, 5})
        EXPECT_TRUE(log.Contains("notifications.txt:" + std::to_string(line) + ": unreadable request skipped")) << line;

    // Moments the clock cannot hold are no moments either.
    dir.Write("far.txt",
              "loglark-notifications 1\n"
              "1\t9223372036854775807\tisn_icon\tGift\tToo far\n"
              "2\t9000000000000000\tisn_icon\tLogs\tToo far\n"
              "3\t-9223372036854775808\tisn_icon\tLark\tToo early\n"
              "4\t" +
                  future + "\tisn_icon\tLark\tCome back\n");
    // Switching stores replaces what was in memory, so id 2 from the first file is gone. The first
    // and third moments are the limits of a 64-bit integer. The second fits as milliseconds, but
    // as nanoseconds it would be 9e21, past the 64-bit limit of about 9.2e18.
    LocalNotifications::SetStoreFile(dir.path() / "far.txt");
    EXPECT_EQ(PendingIds(), (std::vector<int>{4}));
    for (int line : {2, 3, 4})
        EXPECT_TRUE(log.Contains("far.txt:" + std::to_string(line) + ": unreadable request skipped")) << line;

    dir.Write("other.txt", "{\"not\": \"a store\"}\n");
    LocalNotifications::SetStoreFile(dir.path() / "other.txt");
    EXPECT_TRUE(PendingIds().empty());
    EXPECT_TRUE(log.Contains("other.txt:1: not a notification store"));

    // A folder where the store should be: the requests live in memory, with one warning.
    std::filesystem::create_directory(dir.path() / "blocked");
    LocalNotifications::SetStoreFile(dir.path() / "blocked");
    // True means the request is pending, not that it has been saved.
    EXPECT_TRUE(LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24)));
    EXPECT_TRUE(LocalNotifications::Schedule(3, "Lark", "Come back", "isn_icon", hours(48)));
    EXPECT_EQ(PendingIds(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(log.Contains("cannot write " + (dir.path() / "blocked").string()));
}

TEST_F(LocalNotificationsTest, TheDesktopServiceGetsTheTextsAsArgumentsNeverThroughAShell) {
    platform_test::TempFolder dir;
    const auto out = dir.path() / "args.txt";
    const auto marker = dir.path() / "pwned";
    // Stands in for notify-send: writes each argument it gets on its own line.
    dir.Write("fake-notify", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + out.string() + "'\n");
    std::filesystem::permissions(dir.path() / "fake-notify", std::filesystem::perms::owner_all);
    // The script's folder comes first so that the bare name finds it. The system folders stay on
    // the path so that touch would run if the text did reach a shell, and the marker file would
    // then appear.
    platform_test::ScopedEnv env{{"PATH", dir.path().string() + ":/usr/bin:/bin"}};
    LocalNotifications::SetMode(LocalNotifications::Mode::Desktop);
    LocalNotifications::SetNotifier("fake-notify");

    const std::string text = "Tap $(touch " + marker.string() + "); `id` & 'quoted' \"too\"";
    // A title that looks like an option: the "--" expected before it makes the notifier take it as
    // plain text.
    LocalNotifications::Schedule(1, "--help", text, "isn_icon", minutes(1));
    WallClock::Advance(minutes(2));
    LocalNotifications::Pump();
    // The notifier is a separate process, so its output is complete only after this wait.
    EXPECT_TRUE(LocalNotifications::WaitForNotifiers());
    EXPECT_EQ(Read(out), "--app-name=Loglark\n--\n--help\n" + text + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the text went through a shell";
    EXPECT_TRUE(LocalNotifications::shown().empty()) << "shown on the desktop, not recorded";
}

TEST_F(LocalNotificationsTest, NoDesktopServiceIsOneLogLineAndNothingElse) {
    LocalNotifications::SetMode(LocalNotifications::Mode::Desktop);
    LocalNotifications::SetNotifier("loglark-no-such-notifier");
    loglark_test::LogCapture log;
    LocalNotifications::Schedule(1, "Gift", "Your present", "isn_icon", minutes(1));
    LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", minutes(2));
    WallClock::Advance(minutes(5));
    // Both notices are due by now, at one and two minutes against five, so one pump tries the
    // missing program for the two of them.
    LocalNotifications::Pump();
    EXPECT_TRUE(PendingIds().empty()) << "they fired, unseen";
    int lines = 0;
    // Adds one for a line that has the phrase and nothing otherwise. Two notices must leave a
    // count of one.
    for (const auto& l : log.lines()) lines += l.find("no desktop notification service") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("loglark-no-such-notifier"));
}

TEST_F(LocalNotificationsTest, TheListingReadsTheStoreAloneInLocalTime) {
    platform_test::TempFolder dir;
    const auto store = dir.path() / "notifications.txt";
    LocalNotifications::SetStoreFile(store);
    LocalNotifications::Schedule(3, "Lark", "Come\tback", "isn_icon", hours(48));
    LocalNotifications::Schedule(2, "Logs", "Come back", "isn_icon", hours(24) + seconds(7));
    LocalNotifications::Schedule(1, "Gift", "Soon", "isn_icon", minutes(10));

    std::vector<std::string> warnings;
    // The moment is passed in, and the clock itself still stands at kMoment. Seen from an hour
    // later, the ten-minute notice is past and the other two remain.
    const auto listed = LocalNotifications::ReadStore(store, kMoment + hours(1), &warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(listed.size(), 2u) << "what is already due is not pending";
    // 07:00:00 UTC plus a day and seven seconds, shown nine hours ahead, is 16:00:07. In the next
    // line the tab inside the text is written as an escape, so the tabs still separate four
    // fields.
    EXPECT_EQ(LocalNotifications::Describe(listed[0]), "2024-06-01T16:00:07+09:00\t2\tLogs\tCome back");
    EXPECT_EQ(LocalNotifications::Describe(listed[1]), "2024-06-02T16:00:00+09:00\t3\tLark\tCome\\tback");
    // The offset is applied when a request is described, not when it is read: the same entry now
    // shows 07:00:07 less 4:30, which is 02:30:07.
    WallClock::SetUtcOffset(-hours(4) - minutes(30));
    EXPECT_EQ(LocalNotifications::Describe(listed[0]), "2024-06-01T02:30:07-04:30\t2\tLogs\tCome back");
    EXPECT_TRUE(LocalNotifications::ReadStore(dir.path() / "none.txt", kMoment, &warnings).empty());
    EXPECT_TRUE(warnings.empty()) << "no store is nothing scheduled";
}

}  // namespace
