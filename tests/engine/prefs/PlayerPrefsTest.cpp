#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using engine::PlayerPrefs;
using engine::PrefsError;

namespace {

class PlayerPrefsTest : public prefs_test::TempFolderTest {};

TEST_F(PlayerPrefsTest, ValuesSurviveReopeningWithTheirTypes) {
    PlayerPrefs::Open(folder / "nested" / "deeper");
    EXPECT_TRUE(PlayerPrefs::isPersistent());
    EXPECT_TRUE(PlayerPrefs::SetInt("102HOB3EX_COINS", 1234));
    EXPECT_TRUE(PlayerPrefs::SetInt("min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(PlayerPrefs::SetFloat("dl2ai2o2909daBgm", 0.35f));
    EXPECT_TRUE(PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(PlayerPrefs::SetFloat("negzero", -0.0f));
    EXPECT_TRUE(PlayerPrefs::SetString("102389fckw0", "-9223372036854775808"));
    EXPECT_TRUE(PlayerPrefs::SetString("empty", ""));
    EXPECT_TRUE(PlayerPrefs::SetString("nul", std::string("a\0b", 3)));
    EXPECT_TRUE(PlayerPrefs::SetString("utf8", "\xea\xb0\x80 \xe0\xb8\x81"));
    EXPECT_TRUE(PlayerPrefs::SetInt("overwritten", 1));
    EXPECT_TRUE(PlayerPrefs::SetString("overwritten", "now text"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    PlayerPrefs::Open(folder / "nested" / "deeper");
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("dl2ai2o2909daBgm"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("102389fckw0"), "-9223372036854775808");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "\xea\xb0\x80 \xe0\xb8\x81");
    EXPECT_EQ(PlayerPrefs::GetString("overwritten"), "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten", -1), -1);
    EXPECT_TRUE(PlayerPrefs::openNotice().empty());
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
}

TEST_F(PlayerPrefsTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",  "\"quoted\"", "'); DROP TABLE prefs; --", "a%b_c", "?1", "key\nwith\nlines", "", "prefs",
    };
    PlayerPrefs::Open(folder);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1));
        ASSERT_TRUE(PlayerPrefs::SetString(keys[i] + "#text", keys[i] + "' OR '1'='1"));
    }
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "#text"), keys[i] + "' OR '1'='1");
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("a_b_c"));  // no pattern matching on keys
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreDurable) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    EXPECT_TRUE(PlayerPrefs::DeleteKey("drop"));
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never-there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));

    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    PlayerPrefs::SetInt("after", 3);
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, NanIsRefusedAndChangesNothing) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_THROW(PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN()), PrefsError);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    EXPECT_TRUE(PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity()));
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
}

}  // namespace
