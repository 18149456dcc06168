/*
 * Checks what the game learns from its surroundings: the player's language, the time, the offset
 * from UTC and the folder for saved data. Most of it comes from environment variables, which each
 * block sets for itself through ScopedEnv. The language override, the clock and the folder
 * override are shared by the whole process, so each test that sets one lifts it again before it
 * ends.
 */
#include <gtest/gtest.h>
#include <time.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "tests/engine/platform/PlatformTestSupport.h"

using engine::DataFolder;
using engine::Device;
namespace SL = engine::SystemLanguage;
using platform_test::ScopedEnv;

namespace {

TEST(DeviceTest, LanguageFromLocaleCoversTheShippedLanguagesAndTheirSpellings) {
    struct Case {
        const char* locale;
        int language;
    };
    // Case does not matter, "-" and "_" are alike, and an encoding or @ part is ignored. For
    // Chinese a script outranks the region: zh_HK is traditional, but zh-Hans-HK is simplified.
    // Without a script, TW, HK and MO mean traditional, and a bare zh means simplified.
    const Case cases[] = {
        {"ko_KR.UTF-8", SL::Korean},
        {"ko", SL::Korean},
        {"KO-kr", SL::Korean},
        {"korean", SL::Korean},
        {"ja_JP.eucJP", SL::Japanese},
        {"Japanese", SL::Japanese},
        {"en_GB.UTF-8@euro", SL::English},
        {"en", SL::English},
        {"th_TH", SL::Thai},
        {"vi_VN.UTF-8", SL::Vietnamese},
        {"id_ID", SL::Indonesian},
        {"in_ID", SL::Indonesian},  // the old code for Indonesian
        {"zh_CN.UTF-8", SL::ChineseSimplified},
        {"zh", SL::ChineseSimplified},
        {"zh_SG", SL::ChineseSimplified},
        {"zh_TW.Big5", SL::ChineseTraditional},
        {"zh_HK", SL::ChineseTraditional},
        {"zh-MO", SL::ChineseTraditional},
        {"zh-Hant", SL::ChineseTraditional},
        {"zh_Hant_TW", SL::ChineseTraditional},
        {"zh-Hans-HK", SL::ChineseSimplified},
        {"chinese", SL::Chinese},
        {"fr_FR", 14},
        {"de_DE.UTF-8", 15},
        {"C", SL::Unknown},
        {"C.UTF-8", SL::Unknown},
        {"POSIX", SL::Unknown},
        {"", SL::Unknown},
        {"xx_YY", SL::Unknown},
        {"klingon", SL::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceTest, LanguageComesFromTheOverrideElseTheFirstSetLocaleVariable) {
    {
        // nullopt removes a variable, which differs from setting it to empty text as the next
        // block does.
        ScopedEnv env{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "th_TH.UTF-8"}};
        EXPECT_EQ(Device::systemLanguage(), SL::Thai);
    }
    {
        ScopedEnv env{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "th_TH.UTF-8"}};
        EXPECT_EQ(Device::systemLanguage(), SL::Japanese);  // an empty variable does not count
    }
    {
        ScopedEnv env{{"LC_ALL", "ko_KR"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "th_TH"}};
        EXPECT_EQ(Device::systemLanguage(), SL::Korean);
        // The override wins even over LC_ALL. Lifting it brings Korean back, so the locale was not
        // lost to it.
        Device::SetLanguageOverride(SL::Vietnamese);
        EXPECT_EQ(Device::systemLanguage(), SL::Vietnamese);
        Device::SetLanguageOverride(std::nullopt);
        EXPECT_EQ(Device::systemLanguage(), SL::Korean);
    }
    {
        ScopedEnv env{{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
        EXPECT_EQ(Device::systemLanguage(), SL::Unknown);
    }
}

TEST(DeviceTest, ClockCanBeReplacedAndTheOffsetFollowsTheTimeZone) {
    // 23:00 UTC on 31 January 2024.
    const auto fixed = std::chrono::sys_days{std::chrono::year{2024} / 1 / 31} + std::chrono::hours(23);
    Device::SetClock([fixed] { return fixed; });
    EXPECT_EQ(Device::Now(), fixed);
    {
        // POSIX writes the sign the other way round: KST-9 is nine hours ahead of UTC, so the
        // offset is +9.
        ScopedEnv env{{"TZ", "KST-9"}};
        // The C library keeps the zone it has read; tzset makes it read TZ again.
        tzset();
        EXPECT_EQ(Device::UtcOffset(), std::chrono::hours(9));
    }
    {
        ScopedEnv env{{"TZ", "UTC0"}};
        tzset();
        EXPECT_EQ(Device::UtcOffset(), std::chrono::seconds(0));
    }
    // The blocks above have ended, so this drops the last test zone from the C library.
    tzset();
    // Null brings the system clock back. The minute allowed below covers the time between the two
    // readings.
    Device::SetClock(nullptr);
    const auto now = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(Device::Now() - now), std::chrono::minutes(1));
}

TEST(DataFolderTest, FollowsXdgDataHomeThenHomeAndTheOverrideWins) {
    {
        ScopedEnv env{{"XDG_DATA_HOME", "/srv/data"}, {"HOME", "/home/player"}};
        EXPECT_EQ(DataFolder::Default(), std::filesystem::path("/srv/data/loglark"));
        EXPECT_EQ(DataFolder::Current(), std::filesystem::path("/srv/data/loglark"));
    }
    // An empty or relative XDG_DATA_HOME is passed over, and the folder is built under HOME
    // instead.
    for (const char* ignored : {"", "relative/path"}) {
        ScopedEnv env{{"XDG_DATA_HOME", ignored}, {"HOME", "/home/player"}};
        EXPECT_EQ(DataFolder::Default(), std::filesystem::path("/home/player/.local/share/loglark")) << ignored;
    }
    {
        ScopedEnv env{{"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}};
        // Without HOME the user database gives the home folder.
        EXPECT_EQ(DataFolder::Default().filename(), "loglark");
        EXPECT_TRUE(DataFolder::Default().is_absolute());
    }
    ScopedEnv env{{"XDG_DATA_HOME", "/srv/data"}};
    DataFolder::SetOverride("saves/slot1");
    // A relative override is resolved against the working folder and used as it is, without
    // "loglark" added.
    EXPECT_EQ(DataFolder::Current(), std::filesystem::current_path() / "saves/slot1");
    DataFolder::SetOverride("/abs/dir");
    EXPECT_EQ(DataFolder::Current(), std::filesystem::path("/abs/dir"));
    // An empty path lifts the override, so the variable set above decides again.
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Current(), std::filesystem::path("/srv/data/loglark"));
}

}  // namespace
