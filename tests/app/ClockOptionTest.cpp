// --clock: the moment the game's wall clock starts at, local or with its zone, refused with a
// clear message (and status 2, before the player's store is opened) when it is not a moment.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/platform/WallClock.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using namespace std::chrono;
using engine::WallClock;

// The wall clock is static state shared by the whole process, so it is reset on both sides of a
// test; otherwise an offset or start moment set by one test would leak into the next. The folder's
// name carries the process id, which keeps test processes running at the same time apart.
class ClockOptionTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WallClock::Reset();
        dataDir = std::filesystem::temp_directory_path() / ("loglark-clock-" + std::to_string(::getpid()));
        // A folder left behind by an earlier process with the same id would break the last test,
        // which expects that no folder exists after a refused start.
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        WallClock::Reset();
        std::filesystem::remove_all(dataDir);
        EngineTest::TearDown();
    }
    std::filesystem::path dataDir;
};

TEST_F(ClockOptionTest, ALocalTimeIsThisMachinesDialAndAZonedOneBringsItsZone) {
    // A fixed zone stands in for the machine's, so the test means the same everywhere.
    WallClock::SetUtcOffset(hours(-5));
    const auto local = loglark_app::ParseCommandLine({"--clock", "2027-01-01T10:00:00"});
    ASSERT_TRUE(local.ok()) << local.error;
    // Local time minus offset gives UTC: 10:00 - (-5 h) = 15:00.
    EXPECT_EQ(*local.options.clock, sys_days{year{2027} / 1 / 1} + hours(15));
    EXPECT_FALSE(local.options.clockUtcOffset) << "the machine's own zone";

    const auto zoned = loglark_app::ParseCommandLine({"--clock", "2027-01-01T10:00:00+09:00"});
    ASSERT_TRUE(zoned.ok()) << zoned.error;
    // The written zone wins over the fixed -5 hours set above: 10:00 - 9 h = 01:00 UTC.
    EXPECT_EQ(*zoned.options.clock, sys_days{year{2027} / 1 / 1} + hours(1));
    EXPECT_EQ(zoned.options.clockUtcOffset, hours(9));
}

TEST_F(ClockOptionTest, WhatIsNotAMomentIsRefusedWithItsReason) {
    struct Case {
        const char* value;
        const char* says;
    };
    // The values fail one step after another: no date at all, a well-formed date that the calendar
    // lacks (2027 is no leap year), a date without a time, an hour past the day's end, and text
    // left over once the zone is read.
    const Case cases[] = {
        {"tomorrow", "date"},
        {"2027-02-30T10:00:00", "no such day"},
        {"2027-01-01", "time"},
        {"2027-01-01T25:00:00", "no such time"},
        {"2027-01-01T10:00:00+09:00 later", "after the zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto r = loglark_app::ParseCommandLine({"--clock", c.value});
        ASSERT_FALSE(r.ok());
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with the option's name.
        EXPECT_EQ(r.error.rfind("--clock: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    EXPECT_FALSE(loglark_app::ParseCommandLine({"--clock"}).ok()) << "a value is needed";
}

TEST_F(ClockOptionTest, ATimeTheZoneSkipsIsRefused) {
    // Europe's spring change: 2027-03-28 02:00 jumps to 03:00.
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    std::chrono::system_clock::time_point at;
    std::optional<std::chrono::seconds> offset;
    std::string error;
    // Both results are taken while TZ is set and checked after it is cleared, so a failing check
    // cannot leave the zone set. The second call's moment is the one examined below.
    const bool skipped = loglark_app::ParseClock("2027-03-28T02:30:00", at, offset, error);
    const bool kept = loglark_app::ParseClock("2027-03-28T03:30:00", at, offset, error);
    ::unsetenv("TZ");
    ::tzset();
    // Without zone data the C library treats the name as UTC, so 03:30 comes back unshifted and
    // the gap at 02:30 does not exist.
    if (kept && at == sys_days{year{2027} / 3 / 28} + hours(3) + minutes(30)) GTEST_SKIP() << "no zone data here";
    EXPECT_FALSE(skipped);
    EXPECT_TRUE(kept);
    EXPECT_EQ(at, sys_days{year{2027} / 3 / 28} + hours(1) + minutes(30)) << "03:30 summer time is 01:30 UTC";
}

TEST_F(ClockOptionTest, TheGameStartsAtTheClockAndABadOneStopsItBeforeAnythingOpens) {
    const int bad =
        loglark_app::RunGame("loglark", {"--headless", "--frames", "10", "--clock", "2027-13-01T10:00:00", "--data",
                                         loglark_test::SourceDataDir(), "--data-dir", dataDir.string()});
    EXPECT_EQ(bad, 2);
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "the player's store was never opened";

    const int good = loglark_app::RunGame(
        "loglark", {"--headless", "--frames", "60", "--scene", "demo", "--clock", "2027-01-01T10:00:00+09:00", "--data",
                    loglark_test::SourceDataDir(), "--data-dir", dataDir.string()});
    EXPECT_EQ(good, 0);
    // Ran on from the moment, by the frames' time, and in the zone given.
    const auto dial = WallClock::Now() + WallClock::UtcOffset();
    // The dial is UTC plus the offset: 01:00 + 9 h = 10:00. The five seconds allowed below leave
    // room for the 60 frames, while a wrong zone would be off by far more.
    const auto start = sys_days{year{2027} / 1 / 1} + hours(10);
    EXPECT_GE(dial, start);
    EXPECT_LT(dial, start + seconds(5));
}

}  // namespace
