// The data the game ships with, in data/Chart: the rules the game relies on, the designer's
// promises (a mix of unlocks, every achievement kind) and the seven language files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Lng.h"
#include "game/data/DataCheck.h"
#include "game/data/LocalLanguage.h"
#include "game/data/Msg.h"
#include "game/rules/Const.h"
#include "game/util/Format.h"
#include "tests/game/data/DataTestFixture.h"
#include "tests/support/SourceTree.h"

using namespace loglark;
namespace Lang = engine::SystemLanguage;

namespace {

// Runs each test on the data folder of the source tree with all tables loaded. The inherited
// TearDown clears the tables and restores the previous data folder.
class ShippedData : public loglark_test::DataTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it saves the current data folder and then points to one
        // that does not exist. Setting the real folder before it would be undone, and
        // LoadAllTables would find no files.
        DataTest::SetUp();
        engine::Resources::SetDataDir(loglark_test::SourceDataDir());
        LoadAllTables();
    }

    // Every language file by suffix, as id -> text.
    static std::map<std::string, std::map<int, std::string>> AllLanguages() {
        // The files are loaded by suffix instead of by switching the current language, so all of
        // them can be held side by side and compared. When an id occurs twice in a file, the later
        // text replaces the earlier one, as it does in the game's own table.
        std::map<std::string, std::map<int, std::string>> all;
        for (auto suffix : LanguageSuffixes())
            for (auto& e : Chart_Lng::Load(suffix)) all[std::string(suffix)][e.id] = e.text;
        return all;
    }
};

TEST_F(ShippedData, PassesTheFullCheckWithoutAWarning) {
    std::ostringstream report;
    // The findings go into the report, which is printed only if the check returns false.
    EXPECT_TRUE(CheckGameData(report, /*strict=*/true)) << report.str();
}

TEST_F(ShippedData, CharactersAreAMixOfUnlocks) {
    const auto& chars = Chart_Character::dic();
    ASSERT_GE(chars.size(), 40u);
    // Ids must run from 1 to the number of characters without a gap. With 40 characters, an id 41
    // would mean that one of 1 to 40 is missing, and this loop would stop the test there.
    for (int id = 1; id <= static_cast<int>(chars.size()); ++id) ASSERT_TRUE(chars.Contains(id)) << id;
    EXPECT_TRUE(Chart_Character::Get(Const::CharIndex_Default).isFree);

    std::map<CharOpenType, int> byType;
    // The minimum starts far above the expected prices and the maximum at 0, so a table without a
    // coin character fails the exact checks at the end.
    int minPrice = 1 << 30, maxPrice = 0;
    for (const auto& c : chars) {
        if (c.id != Const::CharIndex_Default) {
            EXPECT_FALSE(c.isFree) << "only the default character is free: " << c.id;
        }
        // Counted before free characters are skipped, so the default character counts towards its
        // open type, while its price stays out of the range below.
        ++byType[c.openType];
        if (c.isFree) continue;
        if (c.openType == CharOpenType::Gold) {
            minPrice = std::min(minPrice, c.gold);
            maxPrice = std::max(maxPrice, c.gold);
        }
        if (c.openType == CharOpenType::Ads) {
            EXPECT_GE(c.ads_count, 1) << c.id;
            EXPECT_LE(c.ads_count, 5) << c.id;
        }
        if (c.openType == CharOpenType::Achievement) {
            EXPECT_NE(c.achievement_id, 0) << c.id;
        }
    }
    EXPECT_GE(byType[CharOpenType::Gold], 15);
    EXPECT_GE(byType[CharOpenType::Ads], 5);
    EXPECT_GE(byType[CharOpenType::Achievement], 8);
    // Both ends of the price range are exact. A new cheapest price also affects
    // LanternItemsAndShopRows, which expects an ad to pay at least 100.
    EXPECT_EQ(minPrice, 100);
    EXPECT_EQ(maxPrice, 3000);
}

TEST_F(ShippedData, TheShopsBonusCharacterIsGrantedByTheShopAchievement) {
    const auto& bonus = Chart_Character::Get(Const::CharIndex_Inapp);
    EXPECT_TRUE(bonus.IsAchievementOpen());
    // Stops here when the character names no achievement, since the lookup on the next line needs
    // a real id.
    ASSERT_NE(bonus.achievement_id, 0);
    const auto& a = Chart_Achievements::Get(bonus.achievement_id);
    EXPECT_EQ(a.code, Const::AchievementCode_7_Inapp);
    EXPECT_EQ(a.rewardType, ItemType::Character);
    // Closes the circle: the character names the achievement, and that achievement's reward is the
    // same character. If either row is edited alone, this test fails.
    EXPECT_EQ(a.rewardValue, Const::CharIndex_Inapp);
}

TEST_F(ShippedData, AchievementsCoverEveryKindAndRewardRealThings) {
    const auto& all = Chart_Achievements::dic();
    ASSERT_GE(all.size(), 24u);
    std::set<int> codes;
    std::set<ItemType> rewards;
    // Collects the condition of each install achievement; these must turn out to be exactly the
    // two known apps.
    std::set<int> installConditions;
    for (const auto& a : all) {
        codes.insert(a.code);
        rewards.insert(a.rewardType);
        EXPECT_FALSE(a.google_achieve_id.empty()) << a.id;
        switch (a.rewardType) {
            case ItemType::Character:
                EXPECT_TRUE(Chart_Character::Get(a.rewardValue).IsAchievementOpen()) << a.id;
                // The link has to hold in both directions. If achievements 3 and 9 both gave
                // character 12, its achievement_id could match only one of them and the other
                // would fail here.
                EXPECT_EQ(Chart_Character::Get(a.rewardValue).achievement_id, a.id) << "one achievement per character";
                break;
            case ItemType::Item:
                EXPECT_EQ(Chart_Item::Get(a.rewardValue).openType, CharOpenType::Achievement) << a.id;
                // Lanterns follow the same two-way rule: the item names the achievement that gives
                // it.
                EXPECT_EQ(Chart_Item::Get(a.rewardValue).achievement_id, a.id);
                break;
            case ItemType::Gold: EXPECT_GT(a.rewardValue, 0); break;
            default: ADD_FAILURE() << "achievement " << a.id << " rewards nothing";
        }
        if (a.code == Const::AchievementCode_4_DownloadApp) {
            installConditions.insert(a.condition);
            EXPECT_EQ(a.rewardType, ItemType::Character) << "an install achievement opens a character";
            EXPECT_TRUE(Chart_Achievements::IsAchievements_DownloadApp(a.id));
        }
    }
    // Set equality works both ways: each code from 1 to 8 must be used at least once, and a code
    // outside that range fails too.
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(rewards, (std::set<ItemType>{ItemType::Character, ItemType::Gold, ItemType::Item}));
    EXPECT_EQ(installConditions, (std::set<int>{Const::AchievementCode_4_DownloadApp_Condition_Pipplo,
                                                Const::AchievementCode_4_DownloadApp_Condition_Zembra}));

    // 1 to 17 are played for (no installs, no shop, no waiting on others); 18 waits for them.
    for (int id = 1; id <= 17; ++id) {
        // Leaves out codes 4, 6 and 7. The achievement with code 6 completes only when ids 1 to 17
        // are all done, so one of those codes among them would tie it to an install, a purchase or
        // another count.
        int code = Chart_Achievements::Get(id).code;
        EXPECT_TRUE(code == 1 || code == 2 || code == 3 || code == 5 || code == 8) << id << " has code " << code;
    }
    EXPECT_EQ(Chart_Achievements::Get(18).code, Const::AchievementCode_6_AchievementComplete);

    std::set<int> scores, maps;
    for (const auto& a : all) {
        if (a.code == Const::AchievementCode_1_OverDist) scores.insert(a.condition);
        if (a.code == Const::AchievementCode_2_MapClear) maps.insert(a.condition);
    }
    // These score goals are a minimum and the table may hold more, whereas the map goals below
    // must match exactly.
    for (int s : {100, 300, 600, 1000}) EXPECT_TRUE(scores.count(s)) << "score goal " << s;
    EXPECT_EQ(maps, (std::set<int>{3, 5, 7, 10}));
}

TEST_F(ShippedData, LanternItemsAndShopRows) {
    const auto& items = Chart_Item::dic();
    ASSERT_GE(items.size(), 10u);
    EXPECT_EQ(Chart_Item::Count(), static_cast<int>(items.size()));
    EXPECT_TRUE(Chart_Item::Get(Const::LightItemIndex_Default).isFree);
    std::set<CharOpenType> types;
    for (const auto& it : items) {
        EXPECT_GT(it.light_range, 0.0f) << it.id;
        EXPECT_TRUE(it.light_type == 1 || it.light_type == 2) << it.id;
        // Free lanterns are left out, so the set shows only how the locked ones open: with coins
        // or through an achievement, and both kinds must occur.
        if (!it.isFree) types.insert(it.openType);
    }
    EXPECT_EQ(types, (std::set<CharOpenType>{CharOpenType::Gold, CharOpenType::Achievement}));

    const auto& shop = Chart_Inapp::dic();
    ASSERT_GE(shop.size(), 6u);
    // As with the prices above, the smallest pack starts high and the largest ad at 0, so one pass
    // over the rows finds both.
    int ads = 0, packs = 0, smallestPack = 1 << 30, largestAd = 0;
    for (const auto& r : shop) {
        if (r.is_ads) {
            ++ads;
            largestAd = std::max(largestAd, r.value);
        } else {
            ++packs;
            smallestPack = std::min(smallestPack, r.value);
        }
    }
    EXPECT_GE(ads, 1);
    EXPECT_GE(packs, 1);
    // A pack is worth more than watching one ad, and an ad buys at least the cheapest character.
    EXPECT_GT(smallestPack, largestAd);
    // 100 is the lowest coin price that CharactersAreAMixOfUnlocks expects, so the two numbers
    // have to change together.
    EXPECT_GE(largestAd, 100);
}

TEST_F(ShippedData, EveryLanguageHasEveryTextWithItsPlaceholders) {
    auto all = AllLanguages();
    ASSERT_EQ(all.size(), 7u);
    std::vector<int> required = RequiredTextIds();
    // Adds the ten map titles, whose ids follow one another from MAP_TITLE_First.
    for (int i = 0; i < 10; ++i) required.push_back(Msg::MAP_TITLE_First + i);
    for (const auto& [suffix, texts] : all) {
        for (int id : required) {
            auto it = texts.find(id);
            // An assertion rather than an expectation, because the next line reads through the
            // iterator.
            ASSERT_NE(it, texts.end()) << "lng_" << suffix << " lacks " << id;
            EXPECT_FALSE(it->second.empty()) << "lng_" << suffix << " " << id;
        }
        for (const auto& m : Msg::All()) {
            const std::string& text = texts.at(m.id);
            std::vector<int> expected;
            // Placeholders are numbered from 0 without gaps: a message that takes two values must
            // yield 0 and 1 in every language, so a translation that drops or renumbers one fails.
            for (int i = 0; i < m.placeholders(); ++i) expected.push_back(i);
            EXPECT_EQ(PlaceholderIndices(text), expected) << "lng_" << suffix << " " << m.name << ": " << text;
            // Amounts come in through placeholders: a message has no number of its own.
            std::string outside;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '{') {
                    i = text.find('}', i);
                } else {
                    outside += text[i];
                }
            }
            // For a text like "You got {0} coins!" only the words around the placeholder are
            // searched, so the 0 inside the braces does not count as a number.
            EXPECT_EQ(outside.find_first_of("0123456789"), std::string::npos)
                << "lng_" << suffix << " " << m.name << ": " << text;
        }
        // The coin-amount messages really get the amount.
        EXPECT_EQ(Format(texts.at(10), "1,500").find("1,500") != std::string::npos, true) << suffix;
        // The check above rules out digits in the message itself, so an 8 in the result can only
        // come from the argument.
        EXPECT_NE(Format(texts.at(16), "8").find('8'), std::string::npos) << suffix;
    }
}

TEST_F(ShippedData, TextsAreTranslatedAndNamesAreDistinct) {
    auto all = AllLanguages();
    const auto& en = all.at("en");
    for (const auto& [suffix, texts] : all) {
        // Sets merge equal texts, so two maps, characters or lanterns sharing a name in one
        // language make the set smaller than its table.
        std::set<std::string> mapTitles, charNames, itemNames;
        for (int i = 0; i < 10; ++i) mapTitles.insert(texts.at(Msg::MAP_TITLE_First + i));
        for (const auto& c : Chart_Character::dic()) charNames.insert(texts.at(c.name_id));
        for (const auto& it : Chart_Item::dic()) itemNames.insert(texts.at(it.name_id));
        EXPECT_EQ(mapTitles.size(), 10u) << suffix;
        EXPECT_EQ(charNames.size(), Chart_Character::dic().size()) << suffix;
        EXPECT_EQ(itemNames.size(), Chart_Item::dic().size()) << suffix;
        // English compared with itself would match everywhere, so only the name checks above apply
        // to it.
        if (suffix == "en") continue;
        // Borrowed words (Panda, Ninja, Moai ...) may stay as in English; messages may not,
        // apart from an "OK".
        int same = 0, sameMessages = 0;
        // The lookup throws if a language lacks an id that English has, so this loop also requires
        // each English text to be present.
        for (const auto& [id, text] : en)
            if (texts.at(id) == text) ++same;
        for (const auto& m : Msg::All())
            if (m.id != 12 && m.id != 13 && texts.at(m.id) == en.at(m.id)) ++sameMessages;
        // Allows up to 15 percent without dividing. With 200 English texts, 30 equal ones pass, as
        // 3000 is not above 3000, and 31 fail.
        EXPECT_LE(same * 100, static_cast<int>(en.size()) * 15) << "lng_" << suffix << ": " << same << " as in English";
        EXPECT_LE(sameMessages, 1) << "lng_" << suffix;
    }
    // The Asian tables write every message in their own script.
    using Range = std::pair<char32_t, char32_t>;
    // Both ends of each range are included. Japanese has two ranges, kana and ideographs, and a
    // character from either is enough. Vietnamese and Indonesian are not listed, since they are
    // written in Latin letters.
    const std::map<std::string, std::vector<Range>> scripts = {{"cn", {{0x4E00, 0x9FFF}}},
                                                               {"jp", {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}},
                                                               {"ko", {{0xAC00, 0xD7A3}}},
                                                               {"th", {{0x0E00, 0x0E7F}}}};
    for (const auto& [suffix, ranges] : scripts) {
        for (const auto& m : Msg::All()) {
            if (m.id == 12 || m.id == 13 || m.id == 19) continue;  // app names, "OK"
            const std::string& t = all.at(suffix).at(m.id);
            // One character of the script is enough, so app names, digits or Latin words may
            // appear next to it.
            bool found = false;
            for (std::size_t i = 0; i < t.size();) {
                unsigned char c = static_cast<unsigned char>(t[i]);
                // The lead byte gives the length of the character: below 0x80 one byte, below 0xE0
                // two, below 0xF0 three, otherwise four.
                int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                // Keeps the payload bits of the lead byte, and the loop below appends six bits
                // from each further byte. For the bytes ED 99 95 the mask is 0x0F, and the value
                // grows from 0xD to 0x359 to 0xD655, a Hangul syllable inside the "ko" range.
                char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
                for (int k = 1; k < n && i + k < t.size(); ++k) cp = (cp << 6) | (t[i + k] & 0x3F);
                for (const auto& [lo, hi] : ranges) found = found || (cp >= lo && cp <= hi);
                i += n;
            }
            EXPECT_TRUE(found) << "lng_" << suffix << " " << m.name << ": " << t;
        }
    }
}

TEST_F(ShippedData, EachLanguageLoadsAsTheGameLoadsIt) {
    // One language number for each of the seven suffixes; ChineseSimplified stands for the "cn"
    // table.
    const int languages[] = {Lang::English, Lang::ChineseSimplified, Lang::Japanese,  Lang::Korean,
                             Lang::Thai,    Lang::Vietnamese,        Lang::Indonesian};
    std::set<std::string> larkNames;
    for (int language : languages) {
        LocalLanguage::SetCurrentLanguage(language);
        ASSERT_NO_THROW(LoadAllTables()) << language;
        // Confirms that the switch reached the file of this language and that the texts of the
        // previous one are not simply still in place.
        EXPECT_EQ(Chart_Lng::lastResource(), Chart_Lng::PathOf(LocalLanguage::SuffixOf(language)));
        larkNames.insert(Chart_Character::Get(1).Name());
        EXPECT_FALSE(Chart_Achievements::Get(18).Title().empty());
        EXPECT_FALSE(Msg::MAP_TITLE_02().empty());
    }
    // Character 1 must have a different name in each language. A reload that was skipped, or a
    // name left untranslated, would repeat an entry and leave fewer than seven.
    EXPECT_EQ(larkNames.size(), 7u);
}

}  // namespace
