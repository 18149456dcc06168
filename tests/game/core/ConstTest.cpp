/*
 * Pins values that must stay the same from one run of the game to the next: the preference keys,
 * the keys built from an id, the store addresses, the leaderboard setting and the reading of
 * stored numbers as enums. Most expected values are written out as literals, so a changed constant
 * shows up as a mismatch instead of moving both sides together. The leaderboard setting is static
 * state, so its test expects the default at the start and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <string>

#include "game/rules/Const.h"
#include "game/rules/Enums.h"
#include "game/rules/GameSetting.h"

using loglark::CharOpenType;
using loglark::Const;
using loglark::GameSetting;
using loglark::ItemType;

// Stored progress is found by these strings: any change loses players' data.
TEST(Const, PreferenceKeysAreFixedAndDistinct) {
    const struct {
        std::string_view key;
        const char* want;
    } keys[] = {
        {Const::Key_PPK_COINS, "102HOB3EX_COINS"},    {Const::Key_CURRENT_CHARACTER_KEY, "102HOBEX_CURRENT_CHARACTER1"},
        {Const::Key_Current_LightItem, "1024alri"},   {Const::Key_CharAdsOpen, "1022eid"},
        {Const::Key_CharHasKey, "1022chd"},           {Const::Key_LightItem_HasKey, "10245sa"},
        {Const::Key_AchievementsValue, "1022dik"},    {Const::Key_AchievementsGained, "1022d3e"},
        {Const::Key_AchievementsComplete, "1023211"}, {Const::Key_HighScore, "1022111a"},
        {Const::Key_NextRewardTime, "102389fckw0"},   {Const::Key_BestMap, "102bestMap1"},
    };
    std::set<std::string_view> seen;
    for (const auto& k : keys) {
        EXPECT_EQ(k.key, k.want);
        // substr accepts a key shorter than the base, so such a key fails the comparison instead
        // of throwing.
        EXPECT_EQ(k.key.substr(0, Const::KeyBase.size()), Const::KeyBase) << k.want;
        // insert reports false for a string already in the set: two settings under one key would
        // overwrite each other's stored value.
        EXPECT_TRUE(seen.insert(k.key).second) << "duplicate " << k.want;
    }
}

TEST(Const, IdKeysUsePlainDecimalWithoutSeparator) {
    // The id is appended directly: "1023211" and 12 give "102321112". Zero and INT_MAX are the
    // ends of the accepted range.
    const struct {
        std::string got;
        const char* want;
    } cases[] = {
        {Const::CharHasKey(5), "1022chd5"},
        {Const::AchievementsValueKey(12), "1022dik12"},
        {Const::AchievementsCompleteKey(12), "102321112"},
        {Const::CharAdsOpenKey(37), "1022eid37"},
        {Const::LightItemHasKey(0), "10245sa0"},
        {Const::LightItemHasKey(100), "10245sa100"},
        {Const::KeyWithId(Const::Key_CharHasKey, INT_MAX), "1022chd2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // A negative id is refused, so no key ever carries a minus sign.
    EXPECT_THROW(Const::CharHasKey(-1), std::invalid_argument);
}

TEST(Const, StoreUrls) {
    EXPECT_EQ(Const::GetGoogleStoreUrl(Const::Pipplo_PackageName), GameSetting::URL_Pipplo);
    EXPECT_EQ(Const::GetGoogleStoreUrl(Const::Zembra_PackageName), "market://details?id=quorvel.game.varnhold");
    EXPECT_EQ(Const::GetGoogleStoreUrl("a"), "market://details?id=a");
    EXPECT_EQ(Const::GetGoogleStoreUrl("com.x_1.y2"), "market://details?id=com.x_1.y2");
    // Nothing that could add a query, a fragment, another scheme or a blank to the address.
    for (const char* bad :
         {"", ".a", "a.", "a..b", "1a.b", "a.b&c=d", "a.b#x", "a b", "a/b", "a.b?id=c", "a.\xC3\xA9"}) {
        // The check and the address builder must agree: whatever IsPackageName turns down,
        // GetGoogleStoreUrl throws on.
        EXPECT_FALSE(Const::IsPackageName(bad)) << bad;
        EXPECT_THROW(Const::GetGoogleStoreUrl(bad), std::invalid_argument) << bad;
    }
}

TEST(Const, LeaderBoardIsASettingWithADefault) {
    EXPECT_EQ(Const::LeaderBoard_BestScore(), Const::kDefaultLeaderBoard_BestScore);
    Const::SetLeaderBoard_BestScore("CgkIexample_EAIQAQ");
    EXPECT_EQ(Const::LeaderBoard_BestScore(), "CgkIexample_EAIQAQ");
    // The 129 characters are plain letters, so length alone gets that one refused.
    for (std::string bad : {std::string(), std::string("two words"), std::string(129, 'x'), std::string("a\nb")}) {
        EXPECT_THROW(Const::SetLeaderBoard_BestScore(bad), std::invalid_argument);
        EXPECT_EQ(Const::LeaderBoard_BestScore(), "CgkIexample_EAIQAQ");  // kept
    }
    // The EXPECT checks above do not end the test when they fail, so this line is still reached.
    Const::SetLeaderBoard_BestScore(Const::kDefaultLeaderBoard_BestScore);
}

TEST(Enums, StoredNumbersOutsideTheRangeReadAsNull) {
    const struct {
        int stored;
        ItemType item;
        CharOpenType open;
    } cases[] = {
        {-1, ItemType::Null, CharOpenType::Null},      {0, ItemType::Null, CharOpenType::Null},
        {1, ItemType::Character, CharOpenType::Gold},  {2, ItemType::Gold, CharOpenType::Inapp},
        {3, ItemType::Item, CharOpenType::Ads},        {4, ItemType::Null, CharOpenType::Achievement},
        {5, ItemType::Null, CharOpenType::Null},       {7, ItemType::Null, CharOpenType::Null},
        {INT_MIN, ItemType::Null, CharOpenType::Null}, {INT_MAX, ItemType::Null, CharOpenType::Null},
    };
    // The two ranges differ: 4 is a valid open type but already past the last item type, while 5
    // is outside both.
    for (const auto& c : cases) {
        EXPECT_EQ(loglark::ToItemType(c.stored), c.item) << c.stored;
        EXPECT_EQ(loglark::ToCharOpenType(c.stored), c.open) << c.stored;
    }
}
