#include <gtest/gtest.h>
#include <time.h>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using namespace engine;
using namespace std::chrono;
using platform_test::ScopedEnv;

class WallClockTest : public testing::Test {
protected:
    void SetUp() override {
        WallClock::Reset();
        Time::Reset();
    }
    void TearDown() override {
        WallClock::Reset();
        Time::Reset();
        tzset();
    }
};

const WallClock::time_point kMoment = sys_days{year{2024} / 1 / 31} + hours(23);

TEST_F(WallClockTest, ASetClockRunsOnWithTheFrameLoopsRealTimeAndAdvancesOnRequest) {
    WallClock::Set(kMoment);
    EXPECT_TRUE(WallClock::isSet());
    EXPECT_EQ(WallClock::Now(), kMoment);
    // Ten frames of a tenth of a second, whatever the game's time scale.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) Time::BeginFrame(0.1);
    EXPECT_NEAR(duration<double>(WallClock::Now() - kMoment).count(), 1.0, 1e-6);
    WallClock::Advance(hours(5));
    EXPECT_NEAR(duration<double>(WallClock::Now() - kMoment).count(), 5 * 3600 + 1.0, 1e-6);
    // The frame clock taken back (a test's reset) leaves the set clock at its moment.
    Time::Reset();
    EXPECT_EQ(WallClock::Now(), kMoment + hours(5));
    WallClock::Reset();
    EXPECT_FALSE(WallClock::isSet());
    EXPECT_LT(abs(WallClock::Now() - system_clock::now()), minutes(1));
}

TEST_F(WallClockTest, TheOffsetFollowsTheSystemZoneUnlessFixed) {
    WallClock::Set(kMoment);
    {
        ScopedEnv env{{"TZ", "KST-9"}};
        tzset();
        EXPECT_EQ(WallClock::UtcOffset(), hours(9));
        WallClock::SetUtcOffset(hours(-5));
        EXPECT_EQ(WallClock::UtcOffset(), hours(-5));
        EXPECT_EQ(WallClock::UtcOffsetAt(kMoment - days(200)), hours(-5));
        WallClock::SetUtcOffset(std::nullopt);
        EXPECT_EQ(WallClock::UtcOffset(), hours(9));
    }
    {
        // Daylight saving: the offset is the one in force at the instant asked about.
        ScopedEnv env{{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"}};
        tzset();
        EXPECT_EQ(WallClock::UtcOffsetAt(sys_days{year{2024} / 1 / 15}), hours(1));
        EXPECT_EQ(WallClock::UtcOffsetAt(sys_days{year{2024} / 7 / 15}), hours(2));
    }
}

TEST_F(WallClockTest, DeviceReadsTheSameClock) {
    WallClock::Set(kMoment);
    WallClock::SetUtcOffset(hours(3));
    EXPECT_EQ(Device::Now(), kMoment);
    EXPECT_EQ(Device::UtcOffset(), hours(3));
    // A source set through the device is what the wall clock answers too.
    const auto other = kMoment + days(1);
    Device::SetClock([other] { return other; });
    EXPECT_EQ(WallClock::Now(), other);
    // Advancing a clock on a source sets it where the source stood.
    WallClock::Advance(minutes(2));
    EXPECT_EQ(Device::Now(), other + minutes(2));
}

TEST_F(WallClockTest, ParsesMomentsWithTheirZone) {
    struct Case {
        const char* text;
        WallClock::time_point utc;
        seconds offset;
    };
    const Case cases[] = {
        {"2024-01-31T23:00:00Z", kMoment, seconds(0)},
        {"2024-02-01T08:00:00+09:00", kMoment, hours(9)},
        {"2024-01-31T18:00-0500", kMoment, hours(-5)},
        {"2024-02-01 04:30:00+05:30", kMoment, hours(5) + minutes(30)},
        {"2024-02-29T00:00:59z", sys_days{year{2024} / 2 / 29} + seconds(59), seconds(0)},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto m = WallClock::Parse(c.text, &error);
        ASSERT_TRUE(m) << c.text << ": " << error;
        EXPECT_EQ(m->utc, c.utc) << c.text;
        EXPECT_EQ(m->utcOffset, c.offset) << c.text;
    }
    const char* bad[] = {
        "2024-01-31T23:00:00",    // no zone
        "2023-02-29T00:00:00Z",   // no such day
        "2024-13-01T00:00:00Z",   // no such month
        "2024-01-31T24:00:00Z",   // no such hour
        "2024-01-31T23:00:60Z",   // no leap seconds
        "2024-01-31",             // no time
        "2024-01-31T23:00:00+9",  // short offset
        "2024-01-31T23:00:00Zx",  // trailing text
        "3000-01-01T00:00:00Z",   // beyond the clock's range
        "tomorrow",
        "",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(WallClock::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
