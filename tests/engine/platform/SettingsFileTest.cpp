/*
 * Checks how settings text becomes keys, values and warnings. Parse takes the text itself plus a
 * name to quote in messages, Load takes a path, and both return an object that is then asked for
 * its entries and warnings. In these cases unusable input costs a warning and no more.
 */
#include <gtest/gtest.h>

#include "engine/platform/SettingsFile.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace {

using engine::SettingsFile;

TEST(SettingsFileTest, KeyValueLinesWithCommentsBlanksAndCase) {
    const SettingsFile s = SettingsFile::Parse(
        "\xEF\xBB\xBF# the local game service\n"
        "SignIn = Hang   # while testing\n"
        "\n"
        "player=Ada Lovelace\r\n"
        "empty =\n"
        "just words\n"
        "= no key\n"
        "signin = fail\n",
        "game-service.txt");
    EXPECT_EQ(s.Get("signin"), "fail") << "the last of a key given twice wins";
    EXPECT_EQ(s.Get("SIGNIN"), "fail");
    EXPECT_EQ(s.LineOf("signin"), 8);
    EXPECT_EQ(s.Get("player"), "Ada Lovelace");
    // A key with nothing after = is present and empty, unlike a missing one.
    EXPECT_EQ(s.Get("empty"), "");
    EXPECT_EQ(s.Get("missing"), std::nullopt);
    const std::vector<std::string> warnings = {
        "game-service.txt:6: \"just words\" is not \"key = value\"; line ignored",
        "game-service.txt:7: \"= no key\" is not \"key = value\"; line ignored",
        "game-service.txt:8: \"signin\" was already given on line 2; this line wins",
    };
    EXPECT_EQ(s.warnings(), warnings);
}

TEST(SettingsFileTest, NoFileIsNoSettingsAndAFolderInItsPlaceIsAWarning) {
    platform_test::TempFolder dir;
    const SettingsFile none = SettingsFile::Load(dir.path() / "game-service.txt");
    EXPECT_TRUE(none.entries().empty());
    EXPECT_TRUE(none.warnings().empty());
    std::filesystem::create_directory(dir.path() / "game-service.txt");
    const SettingsFile folder = SettingsFile::Load(dir.path() / "game-service.txt");
    EXPECT_TRUE(folder.entries().empty());
    ASSERT_EQ(folder.warnings().size(), 1u);
    EXPECT_NE(folder.warnings()[0].find("it is a folder"), std::string::npos);
}

}  // namespace
