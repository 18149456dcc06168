/*
 * Checks CheckGameData, which writes a report on the charts and language files, and LoadAllTables,
 * which loads them for the start-up and throws a DataError on unusable data. Game holds chart rows
 * and texts as plain strings; a test changes some of them, registers the result as resources and
 * runs one or both functions on it. The single rules are covered by the table-driven
 * DataCheckFinds, where each Finding damages a fresh Game and says where the fault must be
 * reported. Tables keep their rows after a load, so they have to be cleared before another game is
 * read in the same test.
 */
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
    // One string per row, without header or newline; both are added when the game is registered. A
    // row at index i of a chart therefore lands on line i + 2.
    std::vector<std::string> characters, items, achievements, shop;
    std::vector<std::string> texts;

    Game() {
        // Ids run from 1 without a gap, as the checks demand. Character 6, for example, gets name
        // id 1006, is locked and costs 600 coins with cost type 1. Many cases below break exactly
        // this row, which has index 5.
        for (int id = 1; id <= 37; ++id) {
            std::string row = std::to_string(id) + "\t" + std::to_string(1000 + id) + "\t";
            if (id == 1)
                row += "1\t1\t0\t0";
            else if (id == 37)
                row += "0\t4\t0\t0";
            else
                row += "0\t1\t" + std::to_string(100 * id) + "\t0";
            characters.push_back(row);
        }
        items = {"1\t2001\t1\t1\t0\t6\t1", "2\t2002\t0\t4\t0\t8.5\t2"};
        // The rows use each reward type once: character 37, lantern item 2 and 50 coins. Row 1 has
        // code 7, the shop achievement, which the check expects to be the one that rewards
        // character 37.
        achievements = {"1\t3001\t7\t1\t1\t37\tach_shop", "2\t3002\t8\t2\t3\t2\tach_lamp",
                        "3\t3003\t1\t100\t2\t50\tach_run"};
        shop = {"1\t100\t1", "2\t1000\t0"};
        for (const auto& m : Msg::All()) {
            std::string t = "text " + std::to_string(m.id);
            // A message's text must use exactly its own placeholders, numbered from 0. Message 32
            // takes three and becomes "text 32 {0} {1} {2}"; message 19 takes none and stays "text
            // 19".
            for (int i = 0; i < m.placeholders(); ++i) t += " {" + std::to_string(i) + "}";
            texts.push_back(std::to_string(m.id) + "\t" + t);
        }
        // Ids 1001 to 1037 match the 1000 + id written into the character rows, and the ids below
        // match the items and achievements. A text that a chart refers to has to exist.
        for (int id = 1001; id <= 1037; ++id) texts.push_back(std::to_string(id) + "\tname " + std::to_string(id));
        for (int id : {2001, 2002, 3001, 3002, 3003})
            texts.push_back(std::to_string(id) + "\ttext " + std::to_string(id));
    }

    // Each row gets a newline, the last one too. The header has to bring its own, or be empty as
    // for the language files.
    static std::string Join(const std::string& header, const std::vector<std::string>& rows) {
        std::string s = header;
        for (const auto& r : rows) s += r + "\n";
        return s;
    }

    // The line of a text in the language files, and of a row in a chart (the header is line 1).
    int TextLine(int id) const {
        // The tab is part of the match, so looking for id 10 does not stop at 1001. The first line
        // with the id counts, and 0 means that no line has it.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].starts_with(std::to_string(id) + "\t")) return static_cast<int>(i) + 1;
        return 0;
    }
    static std::string Row(const char* path, std::size_t index) {
        return std::string(path) + ", line " + std::to_string(index + 2);
    }
    std::string Text(const char* suffix, int id) const {
        return "Chart/lng_" + std::string(suffix) + ", line " + std::to_string(TextLine(id));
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
        // Every language gets the same texts, so a broken text is broken in each of them; the
        // cases look for it in lng_en.
        for (auto suffix : LanguageSuffixes()) Resources::RegisterText(Chart_Lng::PathOf(suffix), Join("", texts));
    }
};

class DataCheck : public loglark_test::DataTest {
protected:
    // The report of CheckGameData over `game`, and its result.
    bool Check(const Game& game, std::string* report = nullptr, bool strict = false) {
        // ReadChart skips tables that already hold rows. Without clearing, a second Check in the
        // same test would judge the rows of the game before.
        Chart_Reader::ClearAll();
        game.Register();
        std::ostringstream out;
        bool ok = CheckGameData(out, strict);
        if (report) *report = out.str();
        return ok;
    }
};

TEST_F(DataCheck, AConsistentGamePassesAndIsSummarised) {
    std::string report;
    // Strict lets no warning pass either, so the base game has neither errors nor warnings, and a
    // finding in a broken game comes from what was broken.
    EXPECT_TRUE(Check(Game{}, &report, /*strict=*/true)) << report;
    EXPECT_NE(report.find("37 characters (1 free, 35 for coins, 0 for ads, 1 by achievements)"), std::string::npos)
        << report;
    // lng_th in the report shows that the check goes beyond the language the game would load.
    EXPECT_NE(report.find("Chart/lng_th"), std::string::npos) << report;
    EXPECT_NE(report.find("OK: no problems found."), std::string::npos) << report;
}

// Replaces cell `column` (0-based) of a tab-separated row.
void SetCell(std::string& row, int column, const std::string& value) {
    std::size_t start = 0;
    // Each step moves start behind the next tab. In the row of character 6, column 3 begins after
    // the third tab, at offset 9, and its cell ends at the tab at offset 10. The row must have
    // that column.
    for (int i = 0; i < column; ++i) start = row.find('\t', start) + 1;
    std::size_t end = row.find('\t', start);
    // The last cell has no tab after it, so everything to the end of the row is replaced.
    row.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

void SetText(Game& g, int id, const std::string& text) {
    // Keeps the id and the place in the list, so line numbers do not move. An id that is not there
    // changes nothing.
    for (auto& t : g.texts)
        if (t.starts_with(std::to_string(id) + "\t")) t = std::to_string(id) + "\t" + text;
}

enum class Kind { Error, Warning };

// One way to spoil the base game and what must come of it. It holds functions instead of ready
// data, and each test runs them on a Game of its own, so cases cannot affect one another.
struct Finding {
    const char* name;
    std::function<void(Game&)> breakIt;
    Kind kind;
    // Where the finding points, on the broken game: "Chart/chart_character, line 7".
    std::function<std::string(const Game&)> where;
    const char* fragment;  // part of the problem
};

void PrintTo(const Finding& f, std::ostream* os) { *os << f.name; }

// A report line "  error: <where>..." (or warning) that also holds `fragment`.
bool Reports(const std::string& report, const std::string& start, const std::string& fragment) {
    std::istringstream lines(report);
    // Place and problem have to stand on the same line; otherwise the place of one finding and the
    // text of another could pass together.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  " + start) && line.find(fragment) != std::string::npos) return true;
    return false;
}

class DataCheckFinds : public DataCheck, public testing::WithParamInterface<Finding> {};

// --check-data and the start-up agree: an error fails the check and stops the game, naming the
// file and line; a warning is listed, passes (unless strict) and the game loads the data.
TEST_P(DataCheckFinds, TheCheckAndTheStartUpAgree) {
    const Finding& f = GetParam();
    Game game;
    f.breakIt(game);
    // Asked only after the change, because some places depend on it: for TextIdTwice the line is
    // the size of the list with the added text.
    const std::string where = f.where(game);
    std::string report;
    const bool ok = Check(game, &report);
    const bool error = f.kind == Kind::Error;
    EXPECT_TRUE(Reports(report, (error ? "error: " : "warning: ") + where, f.fragment)) << where << "\n" << report;
    EXPECT_EQ(ok, !error) << report;
    // A warning case must count exactly 0 errors, so a change that trips an error besides its
    // warning fails here.
    EXPECT_NE(report.find(error ? "FAILED: " : "OK: 0 errors, "), std::string::npos) << report;
    // Strict turns a warning into a failure, and an error fails either way, so both kinds expect
    // false.
    EXPECT_FALSE(Check(game, &report, /*strict=*/true)) << report;

    // Empties the tables after the checks above, so that LoadAllTables has to read and judge the
    // data itself.
    Chart_Reader::ClearAll();
    game.Register();
    if (!error) {
        EXPECT_NO_THROW(LoadAllTables());
        return;
    }
    try {
        LoadAllTables();
        ADD_FAILURE() << "the start-up must refuse it";
    } catch (const DataError& e) {
        // The exception text begins with the place itself, without the "error: " that leads a
        // report line. The fragment is the same one looked for in the report, which ties the two
        // messages together.
        EXPECT_TRUE(std::string(e.what()).starts_with(where)) << e.what();
        EXPECT_NE(std::string(e.what()).find(f.fragment), std::string::npos) << e.what();
    }
}

std::function<std::string(const Game&)> At(const char* path, std::size_t row) {
    return [=](const Game&) { return Game::Row(path, row); };
}
std::function<std::string(const Game&)> In(const char* path) {
    return [=](const Game&) { return std::string(path); };
}
// The line is looked up in the broken game when the test runs, so edits that move texts are
// allowed for.
std::function<std::string(const Game&)> TextOf(int id) {
    return [=](const Game& g) { return g.Text("en", id); };
}
std::function<std::string(const Game&)> TextLine(int line) {
    return [=](const Game&) { return "Chart/lng_en, line " + std::to_string(line); };
}

const char* const kChar = Chart_Character::Path;
const char* const kItem = Chart_Item::Path;
const char* const kAch = Chart_Achievements::Path;
const char* const kShop = Chart_Inapp::Path;

// Data the game reads by its rules, but that a designer probably did not mean.
INSTANTIATE_TEST_SUITE_P(
    Warnings, DataCheckFinds,
    testing::Values(
        Finding{"CostTypeSeven", [](Game& g) { SetCell(g.characters[5], 3, "7"); }, Kind::Warning, At(kChar, 5),
                "character 6 is locked and no unlocking rule opens the open type Null"},
        Finding{"CostTypeBelowOne", [](Game& g) { SetCell(g.characters[5], 3, "-1"); }, Kind::Warning, At(kChar, 5),
                "open type Null"},
        Finding{"LockedInapp", [](Game& g) { SetCell(g.characters[5], 3, "2"); }, Kind::Warning, At(kChar, 5),
                "open type Inapp: it stays locked"},
        Finding{"LockedItemOfNoCoinType",
                [](Game& g) { g.items.push_back("3\t2003\t0\t3\t0\t5\t1"), g.texts.push_back("2003\tLamp"); },
                Kind::Warning, At(kItem, 2), "only coins or an achievement open a lantern item"},
        Finding{"AdsCountZero", [](Game& g) { SetCell(g.characters[5], 3, "3"); }, Kind::Warning, At(kChar, 5),
                "needs none: it opens at once"},
        Finding{"RewardTypeFour", [](Game& g) { SetCell(g.achievements[2], 4, "4"); }, Kind::Warning, At(kAch, 2),
                "achievement 3: the achievement gives no reward"},
        Finding{"UnknownCode", [](Game& g) { g.achievements.push_back("4\t3003\t9\t1\t2\t5\t"); }, Kind::Warning,
                At(kAch, 3), "not 1 to 8, so it never completes"},
        Finding{"HeaderOnlyAchievements", [](Game& g) { g.achievements.clear(); }, Kind::Warning, In(kAch),
                ": the table has no rows"},
        Finding{"HeaderOnlyShop", [](Game& g) { g.shop.clear(); }, Kind::Warning, In(kShop),
                ": the table has no rows: the shop is empty"},
        Finding{"TextIdTwice", [](Game& g) { g.texts.push_back("19\tYes"); }, Kind::Warning,
                [](const Game& g) { return "Chart/lng_en, line " + std::to_string(g.texts.size()); },
                "is already on line 14; this later text wins"},
        Finding{"RowsBelowAnEmptyChartLine",
                [](Game& g) {
                    g.characters.push_back("");
                    g.characters.push_back("38\t1038\t0\t1\t500\t0");
                },
                Kind::Warning, At(kChar, 37), "ends the chart, so the row below it (line 40) is not read"},
        Finding{"TextsBelowAnEmptyLanguageLine",
                [](Game& g) {
                    // Three lines are added after the last text, so size() - 2 is the line of the
                    // empty one. No header shifts the count here, which makes size() itself the
                    // number of the last line.
                    g.texts.push_back("");
                    g.texts.push_back("7000\tone");
                    g.texts.push_back("// not a comment here, but a line all the same");
                },
                Kind::Warning, [](const Game& g) { return "Chart/lng_en, line " + std::to_string(g.texts.size() - 2); },
                "2 texts below it (lines"},
        Finding{"ChartCellInALegacyCodePage", [](Game& g) { g.characters[5] += "\tmemo \xB0\xA1"; }, Kind::Warning,
                At(kChar, 5), "the line is not valid UTF-8 (byte 23 is 0xB0)"},
        Finding{"SameNameTwice", [](Game& g) { SetCell(g.characters[6], 1, "1002"); }, Kind::Warning, At(kChar, 6),
                "shares its name with character 2"},
        Finding{"PriceOfZero", [](Game& g) { SetCell(g.characters[5], 4, "0"); }, Kind::Warning, At(kChar, 5),
                "for a price of 0"},
        Finding{"AchievementCharacterNobodyGrants", [](Game& g) { SetCell(g.characters[5], 3, "4"); }, Kind::Warning,
                At(kChar, 5), "character 6 is opened by an achievement, but no achievement rewards it"},
        Finding{"NoLightRange", [](Game& g) { SetCell(g.items[1], 5, "0"); }, Kind::Warning, At(kItem, 1),
                "light range of 0"},
        Finding{"MapBeyondTheLast", [](Game& g) { g.achievements.push_back("4\t3003\t2\t11\t2\t5\t"); }, Kind::Warning,
                At(kAch, 3), "2 to 10; this one never completes"},
        Finding{"MoreBuysThanCoinCharacters", [](Game& g) { g.achievements.push_back("4\t3003\t3\t36\t2\t5\t"); },
                Kind::Warning, At(kAch, 3), "only 35 characters"},
        Finding{"UnknownApp", [](Game& g) { g.achievements.push_back("4\t3003\t4\t3\t2\t5\t"); }, Kind::Warning,
                At(kAch, 3), "app 1 (Pipplo)"},
        Finding{"CompleteAllWithoutTheFirstSeventeen",
                [](Game& g) { g.achievements.push_back("18\t3003\t6\t0\t2\t5\t"); }, Kind::Warning, At(kAch, 3),
                "4 is missing"},
        Finding{"CoinRewardOfZero", [](Game& g) { SetCell(g.achievements[2], 5, "0"); }, Kind::Warning, At(kAch, 2),
                "a coin reward of 0 gives nothing"},
        Finding{"SameServiceIdTwice", [](Game& g) { SetCell(g.achievements[2], 6, "ach_shop"); }, Kind::Warning,
                At(kAch, 2), "same game-service id"},
        Finding{"RewardedCharacterAlsoForAds", [](Game& g) { SetCell(g.characters[36], 3, "3"); }, Kind::Warning,
                At(kAch, 0), "also offered for ads"},
        // Rewards that go through the coin unlock or none: data the game plays as its rules say.
        Finding{"RewardedCharacterForCoins", [](Game& g) { SetCell(g.characters[36], 3, "1"); }, Kind::Warning,
                At(kAch, 0), "open type Gold: the reward charges its price"},
        Finding{"RewardedCharacterInapp", [](Game& g) { SetCell(g.characters[36], 3, "2"); }, Kind::Warning,
                At(kAch, 0), "open type Inapp: the reward does not open it"},
        Finding{"RewardedCharacterNull", [](Game& g) { SetCell(g.characters[36], 3, "0"); }, Kind::Warning, At(kAch, 0),
                "open type Null: the reward does not open it"},
        Finding{"RewardedItemCostsCoins", [](Game& g) { SetCell(g.items[1], 3, "1"), SetCell(g.items[1], 4, "50"); },
                Kind::Warning, At(kAch, 1), "charges its price"},
        Finding{"BonusCharacterNotFromTheShop", [](Game& g) { SetCell(g.achievements[0], 2, "1"); }, Kind::Warning,
                In(kAch), "no shop achievement (code 7)"},
        Finding{"ShopRowOfZero", [](Game& g) { SetCell(g.shop[1], 1, "0"); }, Kind::Warning, At(kShop, 1),
                "grants 0 coins"},
        Finding{"EmptyText", [](Game& g) { SetText(g, 1005, ""); }, Kind::Warning, TextOf(1005), "text 1005 is empty"}),
    [](const auto& p) { return std::string(p.param.name); });

// Data the game cannot use: the start-up refuses it, naming the file and the line.
INSTANTIATE_TEST_SUITE_P(
    Errors, DataCheckFinds,
    testing::Values(Finding{"CharacterIdGap", [](Game& g) { SetCell(g.characters[4], 0, "50"); }, Kind::Error,
                            In(kChar), "this id is missing"},
                    Finding{"ItemIdGap", [](Game& g) { g.items.erase(g.items.begin()); }, Kind::Error, In(kItem),
                            "lantern-item ids must run from 1"},
                    Finding{"DefaultCharacterNotFree", [](Game& g) { SetCell(g.characters[0], 2, "0"); }, Kind::Error,
                            At(kChar, 0), "default character 1 must be free"},
                    Finding{"DefaultItemNotFree", [](Game& g) { SetCell(g.items[0], 2, "true"); }, Kind::Error,
                            At(kItem, 0), "default lantern item 1"},
                    Finding{"BonusCharacterMissing", [](Game& g) { g.characters.pop_back(); }, Kind::Error, At(kAch, 0),
                            "rewards character 37, which Chart/chart_character does not have"},
                    Finding{"NegativePrice", [](Game& g) { SetCell(g.characters[5], 4, "-100"); }, Kind::Error,
                            At(kChar, 5), "would pay the player"},
                    Finding{"NegativeCoinReward", [](Game& g) { SetCell(g.achievements[2], 5, "-50"); }, Kind::Error,
                            At(kAch, 2), "takes coins away"},
                    Finding{"NegativeShopRow", [](Game& g) { SetCell(g.shop[1], 1, "-5"); }, Kind::Error, At(kShop, 1),
                            "takes coins away"},
                    Finding{"BrokenCell", [](Game& g) { SetCell(g.items[1], 5, "far"); }, Kind::Error, At(kItem, 1),
                            "column \"light_range\", text \"far\""},
                    Finding{"TextMissing", [](Game& g) { g.texts.pop_back(); }, Kind::Error, In("Chart/lng_en"),
                            "text \"3003\": the text is missing"},
                    Finding{"PlaceholderMissing", [](Game& g) { SetText(g, 10, "You got coins!"); }, Kind::Error,
                            TextOf(10), "message 10 (GAIN_COIN_X) must use exactly the placeholders {0}"},
                    Finding{"PlaceholderMissingOfThree", [](Game& g) { SetText(g, 32, "{0}h {2}s"); }, Kind::Error,
                            TextOf(32), "{0} {1} {2}"},
                    Finding{"PlaceholderNotWanted", [](Game& g) { SetText(g, 19, "OK {0}"); }, Kind::Error, TextOf(19),
                            "message 19 (YES2) must use no placeholder"},
                    Finding{"BrokenPattern", [](Game& g) { SetText(g, 16, "Pay {0 coins?"); }, Kind::Error, TextOf(16),
                            "not a valid pattern"},
                    Finding{"NumberFormatOnATextArgument", [](Game& g) { SetText(g, 10, "You got {0:00} coins!"); },
                            Kind::Error, TextOf(10), "cannot be filled with its arguments ({0} a text)"},
                    Finding{"NumberFormatOnANameArgument", [](Game& g) { SetText(g, 25, "Get {0:N0} free!"); },
                            Kind::Error, TextOf(25), "number format \"N0\" on a text argument {0}"},
                    Finding{"LanguageLineWithoutTab",
                            [](Game& g) { g.texts.insert(g.texts.begin() + 3, "just words"); }, Kind::Error,
                            TextLine(4), "expected a text id, a tab and the text"},
                    // "OK" in CP949 and TIS-620: both start with bytes that UTF-8 never starts a character with.
                    Finding{"KoreanInCp949", [](Game& g) { SetText(g, 19, "\xC8\xAE\xC0\xCE"); }, Kind::Error,
                            TextOf(19), "the line is not valid UTF-8 (byte 6 is 0xC0); save the file as UTF-8"},
                    Finding{"ThaiInTis620", [](Game& g) { SetText(g, 21, "\xB5\xA1\xC5\xA7"); }, Kind::Error,
                            TextOf(21), "not valid UTF-8 (byte 4 is 0xB5)"},
                    Finding{"NulByte", [](Game& g) { SetText(g, 19, std::string("O\0K", 3)); }, Kind::Error, TextOf(19),
                            "the line holds a NUL byte (byte 5)"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataCheck, NumberFormatsOnNumberArgumentsAreFine) {
    Game game;
    // Message 32 is filled with numbers, so the number format 00 fits. The same format on message
    // 10, whose argument is a text, is the error case NumberFormatOnATextArgument.
    SetText(game, 32, "{0:00}:{1:00}:{2:00}");
    SetText(game, 11, "{0,3} left");
    SetText(game, 10, "{0,-8} coins");  // an alignment suits a text too
    std::string report;
    EXPECT_TRUE(Check(game, &report, /*strict=*/true)) << report;
}

// One broken chart no longer hides the rest: every file's findings come out in one run, and
// the broken table is reported once, not again through each rule that looks at it.
TEST_F(DataCheck, EveryFileIsReportedInOneRun) {
    Game game;
    SetCell(game.items[1], 5, "far");     // chart_item cannot be read
    SetCell(game.characters[5], 3, "7");  // a warning in chart_character
    // Registers the full set first; the two language files below then replace their copies. The
    // other way round, Register would put the complete texts back.
    game.Register();
    engine::Resources::RegisterText("Chart/lng_vi", "19\tOK\nnot a line\n");  // lng_vi cannot be read
    std::string ko = Game::Join("", game.texts);
    // Changes the id and keeps its tab, so the line stays well formed and only text 3002 is gone.
    // The title of achievement 2 needs it.
    ko.replace(ko.find("3002\t"), 4, "3902");  // lng_ko lacks an achievement title
    engine::Resources::RegisterText("Chart/lng_ko", ko);
    std::ostringstream out;
    EXPECT_FALSE(CheckGameData(out));
    const std::string report = out.str();
    EXPECT_TRUE(Reports(report, "error: Chart/chart_item, line 3", "light_range")) << report;
    EXPECT_TRUE(Reports(report, "warning: " + Game::Row(kChar, 5), "open type Null")) << report;
    EXPECT_TRUE(Reports(report, "error: Chart/lng_vi, line 2", "expected a text id")) << report;
    EXPECT_TRUE(Reports(report, "error: Chart/lng_ko", "\"3002\": the text is missing")) << report;
    EXPECT_NE(report.find("Chart/chart_item: 0 lantern items (not readable)"), std::string::npos) << report;
    // The errors are the light_range cell, the lng_vi line and the lng_ko title; the warning is
    // character 6. Achievement 2 rewards lantern item 2, but the unreadable item table adds no
    // fourth error.
    EXPECT_NE(report.find("FAILED: 3 errors, 1 warning"), std::string::npos) << report;
}

TEST_F(DataCheck, LoadAllTablesReadsOnlyTheCurrentLanguage) {
    Game{}.Register();
    // The same text is an error for CheckGameData in the test above, but the start-up loads
    // English here and does not look at it.
    engine::Resources::RegisterText("Chart/lng_vi", "19\tOK\nnot a line\n");
    EXPECT_NO_THROW(LoadAllTables());
    // The link shows that the load went through to the achievements, whose first row rewards
    // character 37.
    EXPECT_EQ(Chart_Character::Get(37).achievement_id, 1);
}

TEST_F(DataCheck, LoadAllTablesCountsTheOtherErrors) {
    Game game;
    // Two errors: the default character and the default lantern item are not free. The exception
    // describes one of them and counts the other, hence "1 more"; if the warning below were
    // counted, it would say 2.
    SetCell(game.characters[0], 2, "0");
    SetCell(game.items[0], 2, "0");
    SetCell(game.characters[5], 3, "7");  // a warning: not counted
    game.Register();
    try {
        LoadAllTables();
        ADD_FAILURE() << "the start-up must refuse it";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("(and 1 more error; run --check-data)"), std::string::npos) << e.what();
    }
}

}  // namespace
