/*
 * Checks the text side of the game data: which table a language number selects, how a table's
 * lines are parsed, and how loading fills the lookup behind Msg and the character names. Parse is
 * tested on literal strings, while Read takes the current language, turns it into a suffix and
 * loads the table registered under that path. Loaded texts are shared static state that the
 * fixture clears around each test, so a test must register its tables before it calls Read.
 * Several tests call Read twice, because a reload merges into the texts already held and is
 * skipped while the language number stays the same.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Lng.h"
#include "game/data/Chart_Reader.h"
#include "game/data/LocalLanguage.h"
#include "game/data/Msg.h"
#include "tests/game/data/DataTestFixture.h"

using namespace loglark;
namespace Lang = engine::SystemLanguage;

namespace {

class Localisation : public loglark_test::DataTest {};

TEST_F(Localisation, LanguageNumbersPickTheirTables) {
    struct Case {
        int language;
        const char* suffix;
    };
    // The three Chinese numbers share one table. A number with no table of its own, such as 14, -5
    // or 0, falls back to English instead of failing.
    const Case cases[] = {{Lang::Chinese, "cn"},
                          {Lang::English, "en"},
                          {Lang::Indonesian, "id"},
                          {Lang::Japanese, "jp"},
                          {Lang::Korean, "ko"},
                          {Lang::Thai, "th"},
                          {Lang::Vietnamese, "vi"},
                          {Lang::ChineseSimplified, "cn"},
                          {Lang::ChineseTraditional, "cn"},
                          {Lang::Unknown, "en"},
                          {14 /* German */, "en"},
                          {-5, "en"},
                          {0, "en"}};
    for (const auto& c : cases) EXPECT_EQ(LocalLanguage::SuffixOf(c.language), c.suffix) << c.language;
}

TEST_F(Localisation, StoredLanguageWinsUnlessAbsentOrMinusOne) {
    engine::Device::SetLanguageOverride(Lang::ChineseTraditional);
    EXPECT_EQ(LocalLanguage::currentLanguage(), Lang::ChineseTraditional);
    EXPECT_EQ(LocalLanguage::GetSuffix_Language(), "cn");

    // The device still says ChineseTraditional here, so "ko" can only come from the stored choice,
    // which SetCurrentLanguage writes to the preferences.
    LocalLanguage::SetCurrentLanguage(Lang::Korean);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalLanguage::Key, 0), Lang::Korean);
    EXPECT_EQ(LocalLanguage::currentLanguage(), Lang::Korean);
    EXPECT_EQ(LocalLanguage::GetSuffix_Language(), "ko");

    // A stored -1 counts as no choice, so the device language shows through again. The number
    // comes back unchanged as 14; only the suffix falls back to "en".
    engine::PlayerPrefs::SetInt(LocalLanguage::Key, -1);
    engine::Device::SetLanguageOverride(14);  // German
    EXPECT_EQ(LocalLanguage::currentLanguage(), 14);
    EXPECT_EQ(LocalLanguage::GetSuffix_Language(), "en");
}

TEST_F(Localisation, LinesAreIdTabTextWithBackslashNAsLineFeed) {
    // The literals are escaped for C++: "\\n" puts a backslash and an n into the table, while "\n"
    // ends the line. The first line ends in CR LF to show that the CR does not become part of the
    // text.
    auto entries = Chart_Lng::Parse(
        "10\tYou got {0} coins!\r\n"
        "11\tTwo\\nlines\\\\n\n"
        "-3\tnegative ids parse\n"
        "12\tfirst\tignored\tcells\n"
        "13\t\n"
        "14\ta\\b\\t\\\n",
        "Chart/lng_xx");
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].id, 10);
    EXPECT_EQ(entries[0].text, "You got {0} coins!");
    // The file holds two backslashes before the last n. The first stays as it is and the second
    // joins the n to make a line feed, so a doubled backslash does not escape anything.
    EXPECT_EQ(entries[1].text, "Two\nlines\\\n");
    EXPECT_EQ(entries[2].id, -3);
    EXPECT_EQ(entries[3].text, "first");
    EXPECT_EQ(entries[4].text, "");
    EXPECT_EQ(entries[5].text, "a\\b\\t\\");  // no escape but backslash-n
    EXPECT_EQ(entries[5].line, 6);
}

TEST_F(Localisation, TheFirstEmptyLineEndsTheTable) {
    std::vector<DataError> warnings;
    auto entries = Chart_Lng::Parse("1\tone\n2\ttwo\n\n4\tfour\n", "Chart/lng_xx", &warnings);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].text, "two");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_STREQ(warnings[0].what(),
                 "Chart/lng_xx, line 3: this empty line ends the table, so the text below it (line 4) is not read");
    warnings.clear();
    EXPECT_EQ(Chart_Lng::Parse("1\tone\r\n2\ttwo\r\n\r\n4\tfour\r\n\r\nnot even a text\r\n", "Chart/lng_xx", &warnings)
                  .size(),
              2u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(std::string(warnings[0].what()).find("2 texts below it (lines 4 to 6)"), std::string::npos)
        << warnings[0].what();
    // Empty lines at the end lose nothing.
    warnings.clear();
    EXPECT_EQ(Chart_Lng::Parse("1\tone\n\n\n", "Chart/lng_xx", &warnings).size(), 1u);
    EXPECT_TRUE(warnings.empty());
}

// The literal for id 7 is split before the b because a hex escape takes every hex digit that
// follows, and b is one.
TEST_F(Localisation, EveryScriptOfTheTablesIsReadAsWritten) {
    // Hangul, Thai with its vowels and tone marks, kana and kanji, Vietnamese, a four-byte
    // emoji, the last code point and a byte-order mark inside a text.
    const std::string file =
        "1\t확인\n2\tตกลง ที่นี่\n3\tはい・決定\n4\tTiếp tục\n5\t\xF0\x9F\x8E\x81\n"
        "6\t\xF4\x8F\xBF\xBF\n7\ta\xEF\xBB\xBF"
        "b\n";
    auto entries = Chart_Lng::Parse(file, "Chart/lng_xx");
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].text, "확인");
    EXPECT_EQ(entries[1].text, "ตกลง ที่นี่");
    EXPECT_EQ(entries[4].text, "\xF0\x9F\x8E\x81");
}

TEST_F(Localisation, MalformedLinesThrowWithLineAndText) {
    // The expected line is 0 when the fault belongs to the whole file, as with an empty one. The
    // fragment needs to appear only somewhere in the message.
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* fragment;
    };
    // Byte positions count from 1 at the start of the line, id and tab included: in "2\t\xB0\xA1"
    // the bad byte is number 3. A broken sequence is reported at its lead byte, even when a later
    // byte is the wrong one. The two NUL cases pass a length because a string built from a bare
    // literal would stop at the NUL; 11 bytes end exactly on it in the first case.
    const Case cases[] = {
        {"NoTab", "1\tone\nno tab here\n", 2, "no tab here"},
        {"WordId", "1\tone\nten\tx\n", 2, "\"ten\""},
        {"BlankInId", "1 \tone\n", 1, "\"1 \""},
        {"EmptyId", "\tone\n", 1, "whole number"},
        {"HugeId", "99999999999\tx\n", 1, "32-bit"},
        {"EmptyFile", "", 0, "empty"},
        {"FirstLineEmpty", "\n1\tone\n", 1, "no texts"},
        // Text that the renderer would draw as replacement glyphs.
        {"Cp949", "1\tone\n2\t\xB0\xA1\n", 2, "not valid UTF-8 (byte 3 is 0xB0); save the file as UTF-8"},
        {"Tis620", "1\t\xB5\xA1\xC5\xA7\n", 1, "(byte 3 is 0xB5)"},
        {"Latin1",
         "1\tcaf\xE9"
         " au lait\n",
         1, "(byte 6 is 0xE9)"},
        {"NulByte", std::string("1\tone\n2\ttw\0o\n", 11), 2, "holds a NUL byte (byte 5)"},
        {"NulInTheId", std::string("1\0\tone\n", 7), 1, "NUL byte (byte 2)"},
        {"Overlong", "1\t\xC0\xAF\n", 1, "(byte 3 is 0xC0)"},
        {"OverlongThreeBytes", "1\t\xE0\x80\xAF\n", 1, "(byte 3 is 0xE0)"},
        {"Surrogate", "1\t\xED\xA0\x80\n", 1, "(byte 3 is 0xED)"},
        {"BeyondU10FFFF", "1\t\xF4\x90\x80\x80\n", 1, "(byte 3 is 0xF4)"},
        {"CutAtTheLineEnd", "1\t\xE0\xB8\n2\tx\n", 1, "(byte 3 is 0xE0)"},
        {"ByteOrderMark",
         "\xEF\xBB\xBF"
         "1\tone\n",
         1, "byte-order mark"}};
    for (const auto& c : cases) {
        try {
            (void)Chart_Lng::Parse(c.text, "Chart/lng_xx");
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << " must throw";
        } catch (const DataError& e) {
            EXPECT_EQ(e.resource(), "Chart/lng_xx") << c.name;
            EXPECT_EQ(e.line(), c.line) << c.name;
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(Localisation, ReadLoadsTheCurrentLanguageAndTheLaterDuplicateWins) {
    // Id 19 is listed twice on purpose. YES2 reads id 19 and Bgm_Guide_1 id 38, while GAIN_COIN_X
    // needs id 10, which this table lacks, and so throws.
    Text("Chart/lng_en", "38\tMusic on!\n19\tOK\n19\tOkay\n");
    Chart_Lng::Read();
    EXPECT_EQ(Chart_Lng::lastLanguage(), Lang::English);
    EXPECT_EQ(Msg::YES2(), "Okay");
    EXPECT_EQ(Msg::Bgm_Guide_1(), "Music on!");
    EXPECT_THROW((void)Msg::GAIN_COIN_X(), DataError);
}

TEST_F(Localisation, AReloadForAnotherLanguageKeepsIdsTheNewFileLacks) {
    Text("Chart/lng_en", "19\tOK\n38\tTurn the music on!\n");
    Text("Chart/lng_ko", "19\t확인\n");
    Chart_Lng::Read();
    LocalLanguage::SetCurrentLanguage(Lang::Korean);
    Chart_Lng::Read();
    EXPECT_EQ(Chart_Lng::lastLanguage(), Lang::Korean);
    EXPECT_EQ(Msg::YES2(), "확인");
    // Id 38 is missing from the Korean table. The reload overwrites id by id without emptying the
    // texts first, so the English line remains.
    EXPECT_EQ(Msg::Bgm_Guide_1(), "Turn the music on!");
}

TEST_F(Localisation, TheTableIsReloadedOnlyWhenTheLanguageChanged) {
    Text("Chart/lng_en", "19\tOK\n");
    Chart_Lng::Read();
    // Registering a new text under the same path does not cause a reload: the language number is
    // unchanged, so the second Read keeps "OK".
    Text("Chart/lng_en", "19\tchanged\n");
    Chart_Lng::Read();
    EXPECT_EQ(Msg::YES2(), "OK");
    // Another number with the same table is another language: it loads the file again.
    Text("Chart/lng_cn", "19\t确定\n");
    engine::Device::SetLanguageOverride(Lang::ChineseSimplified);
    Chart_Lng::Read();
    EXPECT_EQ(Msg::YES2(), "确定");
    // Both numbers lead to "cn", yet the table is read again, because Read compares language
    // numbers and not suffixes.
    engine::Device::SetLanguageOverride(Lang::Chinese);
    Text("Chart/lng_cn", "19\t好的\n");
    Chart_Lng::Read();
    EXPECT_EQ(Msg::YES2(), "好的");
}

TEST_F(Localisation, AFailedReloadKeepsTheOldTextsAndIsTriedAgain) {
    Text("Chart/lng_en", "19\tOK\n20\tShop\n");
    Chart_Lng::Read();
    // The first line is valid and the second has no tab. The whole table has to be parsed before
    // any text is stored, or id 19 would already be Japanese when the exception leaves Read.
    Text("Chart/lng_jp", "19\tはい\n20 shop without a tab\n");
    LocalLanguage::SetCurrentLanguage(Lang::Japanese);
    EXPECT_THROW(Chart_Lng::Read(), DataError);
    // Nothing of the broken file was taken, and the language does not count as loaded.
    EXPECT_EQ(Msg::YES2(), "OK");
    EXPECT_EQ(Chart_Lng::lastLanguage(), Lang::English);
    // The stored language is still Japanese and the last loaded one still English, so the next
    // Read sees a difference and tries again.
    Text("Chart/lng_jp", "19\tはい\n");
    Chart_Lng::Read();
    EXPECT_EQ(Msg::YES2(), "はい");
}

TEST_F(Localisation, AMissingLanguageFileNamesItsPath) {
    LocalLanguage::SetCurrentLanguage(Lang::Thai);
    try {
        Chart_Lng::Read();
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.resource(), "Chart/lng_th");
    }
    // No table has loaded since the fixture cleared the data, so there is no last language and the
    // value is -1.
    EXPECT_EQ(Chart_Lng::lastLanguage(), -1);
}

TEST_F(Localisation, MissingTextIdNamesTheIdAndTheFile) {
    Text("Chart/lng_en", "19\tOK\n");
    Chart_Lng::Read();
    try {
        (void)Chart_Lng::GetText(4242);
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.resource(), "Chart/lng_en");
        // The error carries the missing id as text and names the table loaded last, which tells a
        // maintainer which file to extend.
        EXPECT_EQ(e.text(), "4242");
    }
}

TEST_F(Localisation, NamesFollowALanguageReload) {
    Text("Chart/lng_en", "1001\tLark\n");
    Text("Chart/lng_vi", "1001\tChim Sơn Ca\n");
    Text(Chart_Character::Path, "id\tname_id\tis_free\tcost_type\tgold\tads_count\n1\t1001\t1\t1\t0\t0\n");
    // ReadChart reads these tables as well, and the fixture's data folder does not exist, so each
    // is registered with just its header row.
    Text("Chart/chart_achievements", "id\ttitle_id\tcode\tcondition\treward_type\treward_value\tgoogle_achieve_id\n");
    Text("Chart/chart_inapp", "id\tvalue\tis_ads\n");
    Text("Chart/chart_item", "id\tname_id\tis_free\tcost_type\tgold\tlight_range\tlight_type\n");
    Chart_Reader::ReadChart();
    // This reference is held across the second ReadChart, so the record must stay in place. Name()
    // looks up text 1001 when it is called, which is why the same record then answers in
    // Vietnamese.
    const ChartData_Character& lark = Chart_Character::Get(1);
    EXPECT_EQ(lark.Name(), "Lark");
    LocalLanguage::SetCurrentLanguage(Lang::Vietnamese);
    Chart_Reader::ReadChart();
    EXPECT_EQ(lark.Name(), "Chim Sơn Ca");
}

TEST_F(Localisation, MessageIdsAreTheFixedOnes) {
    // Every accessor reads its own id: a file where each text is its id shows any mix-up.
    std::string file;
    // The loop writes lines such as "10\t#10", so an accessor that reads the wrong id returns a
    // visibly wrong number.
    for (const auto& m : Msg::All()) file += std::to_string(m.id) + "\t#" + std::to_string(m.id) + "\n";
    Text("Chart/lng_en", file);
    Chart_Lng::Read();
    EXPECT_EQ(Msg::UnknownCode(), "#4");
    EXPECT_EQ(Msg::ADS_SKIPPED(), "#7");
    EXPECT_EQ(Msg::GAIN_COIN_X(), "#10");
    EXPECT_EQ(Msg::APP_ZEMBRA(), "#12");
    EXPECT_EQ(Msg::APP_PIPPLO(), "#13");
    EXPECT_EQ(Msg::Shop_DescBonusChar(), "#25");
    EXPECT_EQ(Msg::Puase_Continue(), "#28");
    EXPECT_EQ(Msg::Result_NextFreeCoin(), "#32");
    EXPECT_EQ(Msg::Bgm_Guide_1(), "#38");
    EXPECT_EQ(Msg::SaveData_Unreadable(), "#39");
    EXPECT_EQ(Msg::Update_Ready(), "#45");
    EXPECT_EQ(Msg::AntiAliasing_Off(), "#47");
    EXPECT_EQ(Msg::MAP_TITLE_01(), "#100");
    EXPECT_EQ(Msg::MAP_TITLE_10(), "#109");
    EXPECT_EQ(Msg::LocalPush_Title(), "#200");
    EXPECT_EQ(Msg::LocalPush_Desc_0(), "#201");
    EXPECT_EQ(Msg::LocalPush_Desc_5(), "#206");
    // The list has every id of the message table once: 4, 7 to 47, 100 to 109, 200 to 206.
    std::vector<int> ids;
    for (const auto& m : Msg::All()) ids.push_back(m.id);
    std::vector<int> expected{4};
    for (int i = 7; i <= 47; ++i) expected.push_back(i);
    for (int i = 100; i <= 109; ++i) expected.push_back(i);
    for (int i = 200; i <= 206; ++i) expected.push_back(i);
    // Comparing vectors checks the order and catches duplicates as well as gaps. The expected list
    // has 1 + 41 + 10 + 7 = 59 ids.
    EXPECT_EQ(ids, expected);
}

}  // namespace
