#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Inapp.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Lng.h"
#include "game/data/DataCheck.h"
#include "game/data/Msg.h"
#include "tests/game/data/DataTestFixture.h"

using namespace loglark;

namespace {

// A small game that passes every rule: 37 characters (1 free, 2 to 36 for coins, 37 granted by
// the shop achievement), two lantern items, three achievements, two shop rows, and one language
// file with every text. Each test breaks one thing.
struct Game {
    std::vector<std::string> characters, items, achievements, shop;
    std::vector<std::string> texts;

    Game() {
        for (int id = 1; id <= 37; ++id) {
            std::string row = std::to_string(id) + "\t" + std::to_string(1000 + id) + "\t";
            if (id == 1) row += "1\t1\t0\t0";
            else if (id == 37) row += "0\t4\t0\t0";
            else row += "0\t1\t" + std::to_string(100 * id) + "\t0";
            characters.push_back(row);
        }
        items = {"1\t2001\t1\t1\t0\t6\t1", "2\t2002\t0\t4\t0\t8.5\t2"};
        achievements = {"1\t3001\t7\t1\t1\t37\tach_shop", "2\t3002\t8\t2\t3\t2\tach_lamp",
                        "3\t3003\t1\t100\t2\t50\tach_run"};
        shop = {"1\t100\t1", "2\t1000\t0"};
        for (const auto& m : Msg::All()) {
            std::string t = "text " + std::to_string(m.id);
            for (int i = 0; i < m.placeholders; ++i) t += " {" + std::to_string(i) + "}";
            texts.push_back(std::to_string(m.id) + "\t" + t);
        }
        for (int id = 1001; id <= 1037; ++id) texts.push_back(std::to_string(id) + "\tname " + std::to_string(id));
        for (int id : {2001, 2002, 3001, 3002, 3003}) texts.push_back(std::to_string(id) + "\ttext " + std::to_string(id));
    }

    static std::string Join(const std::string& header, const std::vector<std::string>& rows) {
        std::string s = header;
        for (const auto& r : rows) s += r + "\n";
        return s;
    }

    void Register() const {
        using engine::Resources;
        Resources::RegisterText(Chart_Character::Path,
                                Join("id\tname_id\tis_free\tcost_type\tgold\tads_count\n", characters));
        Resources::RegisterText(Chart_Item::Path,
                                Join("id\tname_id\tis_free\tcost_type\tgold\tlight_range\tlight_type\n", items));
        Resources::RegisterText(
            Chart_Achievements::Path,
            Join("id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n", achievements));
        Resources::RegisterText(Chart_Inapp::Path, Join("id\tvalue\tis_ads\n", shop));
        for (auto suffix : LanguageSuffixes()) Resources::RegisterText(Chart_Lng::PathOf(suffix), Join("", texts));
    }
};

class DataCheck : public loglark_test::DataTest {
protected:
    // The report of CheckGameData over `game`, and its result.
    bool Check(const Game& game, std::string* report = nullptr) {
        game.Register();
        std::ostringstream out;
        bool ok = CheckGameData(out);
        if (report) *report = out.str();
        return ok;
    }
};

TEST_F(DataCheck, AConsistentGamePassesAndIsSummarised) {
    std::string report;
    EXPECT_TRUE(Check(Game{}, &report)) << report;
    EXPECT_NE(report.find("37 characters (1 free, 35 for coins, 0 for ads, 1 by achievements)"), std::string::npos)
        << report;
    EXPECT_NE(report.find("Chart/lng_th"), std::string::npos) << report;
    EXPECT_NE(report.find("OK"), std::string::npos) << report;
}

struct Breakage {
    const char* name;
    std::function<void(Game&)> breakIt;
    const char* fragment;  // part of the reported problem
};

void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class DataCheckFinds : public DataCheck, public testing::WithParamInterface<Breakage> {};

TEST_P(DataCheckFinds, TheBrokenRule) {
    Game game;
    GetParam().breakIt(game);
    std::string report;
    EXPECT_FALSE(Check(game, &report));
    EXPECT_NE(report.find("FAILED"), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().fragment), std::string::npos) << report;
}

// Replaces cell `column` (0-based) of a tab-separated row.
void SetCell(std::string& row, int column, const std::string& value) {
    std::size_t start = 0;
    for (int i = 0; i < column; ++i) start = row.find('\t', start) + 1;
    std::size_t end = row.find('\t', start);
    row.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

void SetText(Game& g, int id, const std::string& text) {
    for (auto& t : g.texts)
        if (t.starts_with(std::to_string(id) + "\t")) t = std::to_string(id) + "\t" + text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DataCheckFinds,
    testing::Values(
        Breakage{"CharacterIdGap", [](Game& g) { SetCell(g.characters[4], 0, "50"); }, "this id is missing"},
        Breakage{"ItemIdGap", [](Game& g) { g.items.erase(g.items.begin()); }, "lantern-item ids must run from 1"},
        Breakage{"DefaultCharacterNotFree", [](Game& g) { SetCell(g.characters[0], 2, "0"); },
                 "default character 1 must be free"},
        Breakage{"DefaultItemNotFree", [](Game& g) { SetCell(g.items[0], 2, "true"); }, "default lantern item 1"},
        Breakage{"BonusCharacterMissing", [](Game& g) { g.characters.pop_back(); },
                 "rewards character 37, which Chart/chart_character does not have"},
        Breakage{"BonusCharacterForCoins", [](Game& g) { SetCell(g.characters[36], 3, "1"); },
                 "bonus character must have open type Achievement"},
        Breakage{"BonusCharacterNotFromTheShop", [](Game& g) { SetCell(g.achievements[0], 2, "1"); },
                 "no shop achievement (code 7)"},
        Breakage{"AchievementCharacterNobodyGrants", [](Game& g) { SetCell(g.characters[5], 3, "4"); },
                 "character 6 is opened by an achievement, but no achievement rewards it"},
        Breakage{"FreeCoinCharacter", [](Game& g) { SetCell(g.characters[5], 4, "0"); }, "price above 0"},
        Breakage{"AdsCharacterWithoutAds", [](Game& g) { SetCell(g.characters[5], 3, "3"); }, "at least one ad"},
        Breakage{"InappCharacterCannotOpen", [](Game& g) { SetCell(g.characters[5], 3, "2"); },
                 "no unlocking rule opens"},
        Breakage{"SameNameTwice", [](Game& g) { SetCell(g.characters[6], 1, "1002"); },
                 "shares its name with character 2"},
        Breakage{"RewardedItemCostsCoins", [](Game& g) { SetCell(g.items[1], 3, "1"), SetCell(g.items[1], 4, "50"); },
                 "charges its price"},
        Breakage{"MapBeyondTheLast", [](Game& g) { g.achievements.push_back("4\t3003\t2\t11\t2\t5\t"); }, "2 to 10"},
        Breakage{"MoreBuysThanCoinCharacters", [](Game& g) { g.achievements.push_back("4\t3003\t3\t36\t2\t5\t"); },
                 "only 35 characters"},
        Breakage{"UnknownApp", [](Game& g) { g.achievements.push_back("4\t3003\t4\t3\t2\t5\t"); }, "app 1 (Pipplo)"},
        Breakage{"UnknownCode", [](Game& g) { g.achievements.push_back("4\t3003\t9\t1\t2\t5\t"); }, "1 to 8"},
        Breakage{"CompleteAllWithoutTheFirstSeventeen",
                 [](Game& g) { g.achievements.push_back("18\t3003\t6\t0\t2\t5\t"); }, "4 is missing"},
        Breakage{"NoReward", [](Game& g) { SetCell(g.achievements[2], 4, "5"); }, "gives no reward"},
        Breakage{"SameServiceIdTwice", [](Game& g) { SetCell(g.achievements[2], 6, "ach_shop"); },
                 "same game-service id"},
        Breakage{"EmptyShopRow", [](Game& g) { SetCell(g.shop[1], 1, "0"); }, "more than 0 coins"},
        Breakage{"NoShop", [](Game& g) { g.shop.clear(); }, "Chart/chart_inapp: the table has no rows"},
        Breakage{"BrokenChart", [](Game& g) { SetCell(g.items[1], 5, "far"); }, "column \"light_range\""},
        Breakage{"TextMissing", [](Game& g) { g.texts.pop_back(); }, "text \"3003\": the text is missing"},
        Breakage{"EmptyText", [](Game& g) { SetText(g, 1005, ""); }, "text 1005 is empty"},
        Breakage{"PlaceholderMissing", [](Game& g) { SetText(g, 10, "You got coins!"); },
                 "message 10 must use exactly the placeholders {0}"},
        Breakage{"PlaceholderMissingOfThree", [](Game& g) { SetText(g, 32, "{0}h {2}s"); },
                 "{0} {1} {2}"},
        Breakage{"PlaceholderNotWanted", [](Game& g) { SetText(g, 19, "OK {0}"); }, "message 19 must use no placeholder"},
        Breakage{"BrokenPattern", [](Game& g) { SetText(g, 16, "Pay {0 coins?"); }, "not a valid pattern"},
        Breakage{"TextIdTwice", [](Game& g) { g.texts.push_back("19\tYes"); }, "the id is already on line"},
        Breakage{"LanguageLineWithoutTab", [](Game& g) { g.texts.insert(g.texts.begin() + 3, "just words"); },
                 "expected a text id, a tab and the text"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataCheck, ABrokenFileOfAnotherLanguageIsFoundToo) {
    Game game;
    game.Register();
    engine::Resources::RegisterText("Chart/lng_vi", "19\tOK\nnot a line\n");
    std::ostringstream out;
    EXPECT_FALSE(CheckGameData(out));
    EXPECT_NE(out.str().find("Chart/lng_vi, line 2"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("Chart/lng_en,"), std::string::npos) << out.str();
}

TEST_F(DataCheck, LoadAllTablesAcceptsAConsistentGame) {
    Game{}.Register();
    EXPECT_NO_THROW(LoadAllTables());
    EXPECT_EQ(Chart_Character::Get(37).achievement_id, 1);
}

TEST_F(DataCheck, LoadAllTablesReadsOnlyTheCurrentLanguage) {
    Game{}.Register();
    engine::Resources::RegisterText("Chart/lng_vi", "19\tOK\nnot a line\n");
    EXPECT_NO_THROW(LoadAllTables());
}

TEST_F(DataCheck, LoadAllTablesStopsOnWhatTheGameReliesOn) {
    struct Case {
        const char* name;
        std::function<void(Game&)> breakIt;
        const char* resource;
        const char* fragment;
    };
    const Case cases[] = {
        {"Gap", [](Game& g) { SetCell(g.characters[9], 0, "99"); }, Chart_Character::Path, "without gaps"},
        {"DefaultNotFree", [](Game& g) { SetCell(g.items[0], 2, "0"); }, Chart_Item::Path, "must be free"},
        {"TextMissing", [](Game& g) { g.texts.erase(g.texts.begin()); }, "Chart/lng_en", "the text is missing"},
        {"BadCell", [](Game& g) { SetCell(g.shop[0], 2, "yes"), SetCell(g.shop[0], 1, "1O0"); }, Chart_Inapp::Path,
         "\"1O0\""},
        // A grant of a character for coins would charge for it.
        {"BonusForCoins", [](Game& g) { SetCell(g.characters[36], 3, "1"), SetCell(g.characters[36], 4, "900"); },
         Chart_Achievements::Path, "the rewarded character must have open type Achievement"},
        {"PlaceholderMissing", [](Game& g) { SetText(g, 16, "Continue?"); }, "Chart/lng_en", "{0}"},
    };
    for (const auto& c : cases) {
        loglark::Chart_Reader::ClearAll();
        Game game;
        c.breakIt(game);
        game.Register();
        try {
            LoadAllTables();
            ADD_FAILURE() << c.name << " must stop the load";
        } catch (const DataError& e) {
            EXPECT_EQ(e.resource(), c.resource) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
