// The testers' settings of the local ad networks: ads.txt in the player's folder, then --ads.
// A bad setting names where it is and changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/AdSettings.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using engine::AdBehaviour;
using engine::AdSettings;

TEST(AdSettingsTest, AFileSetsBothNetworksOrOneAndKeepsTheRest) {
    platform_test::TempFolder dir;
    // The text mixes what an editor may leave behind: a byte order mark, both kinds of line
    // ending, indentation, blank lines and comments after a value.
    dir.Write("ads.txt",
              "\xEF\xBB\xBF# the testers' ads\n"
              "fill = 0.8\r\n"
              "  fail=0.1   # a network error now and then\n"
              "\n"
              "second.silent = 0.05\n"
              "first.close = 0.25\n"
              "delay = 0.5-4\n"
              "length = 3\n"
              "banner = 1\n"
              "showfail = 0.02\n");
    AdSettings s;
    std::string error;
    ASSERT_TRUE(s.ApplyFile(dir.path() / "ads.txt", error)) << error;
    AdBehaviour first;
    first.fill = 0.8;
    first.fail = 0.1;
    first.close = 0.25;
    first.delayMin = 0.5;
    first.delayMax = 4;
    first.length = 3;
    first.banner = 1;
    first.showFail = 0.02;
    // A name without a prefix sets both networks, so the second equals the first except where a
    // prefix was used: close was set for the first only and stays 0 here, and silent for the
    // second only.
    AdBehaviour second = first;
    second.close = 0;
    second.silent = 0.05;
    EXPECT_EQ(s.first, first);
    EXPECT_EQ(s.second, second);

    // One number is a fixed delay.
    ASSERT_TRUE(s.ApplyOption("delay=2", error)) << error;
    EXPECT_EQ(s.first.delayMin, 2);
    EXPECT_EQ(s.first.delayMax, 2);

    // No file: the defaults stand.
    AdSettings none;
    // A missing file is no error, unlike one that exists but cannot be read.
    EXPECT_TRUE(none.ApplyFile(dir.path() / "missing.txt", error));
    EXPECT_EQ(none, AdSettings{});
}

TEST(AdSettingsTest, ABadLineNamesTheFileAndLineAndChangesNothing) {
    struct Case {
        const char* text;
        const char* where;  // after the file's name
        const char* says;
    };
    // Errors found on a line carry its number. The sum of fill, fail and silent is checked after
    // the whole file, so those errors name only the file. As fill is 1 by default, a silent of 0.6
    // alone makes 1.6.
    const Case cases[] = {
        {"fill = 0.5\nfil = 0.3\n", ":2: ", "unknown setting \"fil\""},
        {"fill = 1.5\n", ":1: ", "fill wants a chance from 0 to 1, not \"1.5\""},
        {"# ok\nfail = -0.1\n", ":2: ", "fail wants a chance from 0 to 1"},
        {"close = often\n", ":1: ", "close wants a chance"},
        {"fill 0.5\n", ":1: ", "\"fill 0.5\" is not name = value"},
        {"fill =\n", ":1: ", "\"fill\" has no value"},
        {"delay = 4-1\n", ":1: ", "delay goes from 4 down to 1"},
        {"delay = 1-\n", ":1: ", "delay wants seconds"},
        {"length = 0\n", ":1: ", "length wants seconds above 0"},
        {"length = 9999\n", ":1: ", "length wants seconds above 0 and at most 600"},
        {"third.fill = 1\n", ":1: ", "unknown setting \"third.fill\""},
        {"second.bogus = 1\n", ":1: ", "unknown setting \"bogus\""},
        // Each line is fine; together they ask for more than every load.
        {"fill = 0.7\nfail = 0.4\n", ": ", "for the first network fill, fail and silent add up to 1.1"},
        {"second.silent = 0.6\n", ": ", "for the second network fill, fail and silent add up to 1.6"},
    };
    for (const Case& c : cases) {
        platform_test::TempFolder dir;
        dir.Write("ads.txt", c.text);
        const auto file = dir.path() / "ads.txt";
        AdSettings s;
        // A value that is not the default, so that falling back to the defaults on an error would
        // be noticed as well.
        s.first.length = 7;  // what was there before stays
        const AdSettings before = s;
        std::string error;
        EXPECT_FALSE(s.ApplyFile(file, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the path and the place.
        EXPECT_EQ(error.rfind(file.string() + c.where, 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(s, before) << c.text;
    }
}

TEST(AdSettingsTest, TheOptionTakesCommaSeparatedSettingsAndNamesItselfInErrors) {
    AdSettings s;
    std::string error;
    // Settings apply from left to right: fill=0.8 reaches both networks, then second.fill=0
    // changes one of them. Spaces around an item are ignored.
    ASSERT_TRUE(s.ApplyOption("fill=0.8,fail=0.1, silent=0.05 ,close=0.1,second.fill=0", error)) << error;
    EXPECT_EQ(s.first.fill, 0.8);
    EXPECT_EQ(s.second.fill, 0);
    EXPECT_EQ(s.second.fail, 0.1);
    EXPECT_EQ(s.first.close, 0.1);

    // A comma at either end leaves an empty item, which is refused. The pair of 0.9 is valid item
    // by item but adds up to 1.8.
    for (const char* bad : {"fill=0.8,", "fill", "fill=2", "length=-1", "nope=1", "fill=0.9,fail=0.9", ",fill=1"}) {
        AdSettings t;
        std::string why;
        EXPECT_FALSE(t.ApplyOption(bad, why)) << bad;
        EXPECT_EQ(why.rfind("--ads: ", 0), 0u) << why;
        EXPECT_EQ(t, AdSettings{}) << bad;
    }
}

TEST(AdSettingsTest, APlayersSettingsAreTheFileThenTheOption) {
    platform_test::TempFolder dir;
    dir.Write("ads.txt", "fill = 0.5\nclose = 0.5\n");
    AdSettings s;
    std::string error;
    ASSERT_TRUE(AdSettings::ForPlayer(dir.path(), "close=0", s, error)) << error;
    EXPECT_EQ(s.first.fill, 0.5);
    EXPECT_EQ(s.first.close, 0);

    // An option that makes the file's settings impossible is the option's fault.
    EXPECT_FALSE(AdSettings::ForPlayer(dir.path(), "fail=0.6", s, error));
    EXPECT_EQ(error.rfind("--ads: ", 0), 0u) << error;

    // A folder named ads.txt is not a file that can be read.
    platform_test::TempFolder other;
    std::filesystem::create_directory(other.path() / "ads.txt");
    EXPECT_FALSE(AdSettings::ForPlayer(other.path(), "", s, error));
    EXPECT_EQ(error, "cannot read " + (other.path() / "ads.txt").string() + ": it is a folder");

    // No folder (a replay's new player): the option alone.
    ASSERT_TRUE(AdSettings::ForPlayer({}, "fill=0", s, error));
    EXPECT_EQ(s.first.fill, 0);
    EXPECT_EQ(s.first.close, 0);
}

// What a bad line says of itself is quoted, escaped and cut: a line of a hostile file can
// neither drive the terminal nor fill the log.
TEST(AdSettingsTest, ABadLineIsQuotedWithItsControlBytesEscapedAndCut) {
    struct Case {
        const char* what;
        std::string line;
        std::string shown;  // what the message quotes
    };
    const Case cases[] = {
        {"a terminal's escape", "\x1b[2J\x1b]0;owned\x07", "\"\\x1b[2J\\x1b]0;owned\\x07\""},
        {"a C1 control and a byte that is not UTF-8", "fill\xc2\x9b\xff", "\"fill\\xc2\\x9b\\xff\""},
        {"quotes, backslashes, tabs", "a\"b\\c\td", "\"a\\\"b\\\\c\\td\""},
        {"text in another script", "f\xc3\xbcll \xe2\x80\x94 1", "\"f\xc3\xbcll \xe2\x80\x94 1\""},
        {"a line of a megabyte", std::string(1'000'000, 'x'), "\"" + std::string(60, 'x') + "...\""},
    };
    platform_test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("ads.txt", "fill = 1\n" + c.line + "\n");
        AdSettings s;
        std::string error;
        EXPECT_FALSE(s.ApplyFile(dir.path() / "ads.txt", error));
        EXPECT_EQ(error, (dir.path() / "ads.txt").string() + ":2: " + c.shown + " is not name = value");
        // A bad value is shown the same way.
        dir.Write("ads.txt", "fill = " + c.line + "\n");
        EXPECT_FALSE(s.ApplyFile(dir.path() / "ads.txt", error));
        EXPECT_EQ(error, (dir.path() / "ads.txt").string() + ":1: fill wants a chance from 0 to 1, not " + c.shown);
    }
}

}  // namespace
