// --check-data, --strict and the start-up through the real program, over a copy of the shipped
// data with one thing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/core/Resources.h"
#include "game/data/Chart_Reader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

// Changes the first match only. A missing text fails the test by name, so an edit that no longer
// fits the shipped data can't pass unnoticed; the assertion leaves just this function, and the
// caller carries on with s unchanged.
void Replace(std::string& s, const std::string& from, const std::string& to) {
    const auto at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

class CheckDataTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mDataDir = engine::Resources::dataDir();
        root = fs::temp_directory_path() / ("loglark-checkdata-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy(fs::path(loglark_test::SourceDataDir()) / "Chart", root / "data" / "Chart");
        loglark::Chart_Reader::ClearAll();  // the tables are read once per process
    }
    void TearDown() override {
        loglark::Chart_Reader::ClearAll();
        engine::Resources::SetDataDir(mDataDir);
        fs::remove_all(root);
        EngineTest::TearDown();
    }

    // Rewrites one file of the copy: `edit` gets its text.
    template <class Edit>
    void Change(const std::string& file, Edit edit) {
        const fs::path path = root / "data" / "Chart" / file;
        // Binary both ways, so line ends and bytes that are not valid UTF-8 pass through
        // untouched.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        edit(s);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << s;
    }

    // The exit status of loglark with `args` over the copy, and what it printed.
    int Run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
        args.insert(args.end(), {"--data", (root / "data").string()});
        loglark::Chart_Reader::ClearAll();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = loglark_app::RunGame("loglark", args);
        const std::string o = testing::internal::GetCapturedStdout();
        const std::string e = testing::internal::GetCapturedStderr();
        if (out) *out = o;
        if (err) *err = e;
        return status;
    }
    int Start(std::string* err = nullptr) {
        return Run(
            {"--headless", "--frames", "3", "--seed", "1", "--lang", "en", "--data-dir", (root / "player").string()},
            nullptr, err);
    }

    fs::path root;

private:
    std::string mDataDir;
};

TEST_F(CheckDataTest, TheShippedDataPassesEvenStrictly) {
    std::string out;
    EXPECT_EQ(Run({"--check-data"}, &out), 0) << out;
    EXPECT_NE(out.find("OK: no problems found."), std::string::npos) << out;
    EXPECT_EQ(Run({"--check-data", "--strict"}, &out), 0) << out;
}

TEST_F(CheckDataTest, WarningsPassUnlessStrictAndTheGameStarts) {
    // A character nothing opens, and a shop row left below an empty line.
    Change("chart_character.txt", [](std::string& s) { Replace(s, "\n4\t1004\t0\t1\t", "\n4\t1004\t0\t7\t"); });
    Change("chart_inapp.txt", [](std::string& s) { s += "\n7\t50000\t0\n"; });
    std::string out;
    EXPECT_EQ(Run({"--check-data"}, &out), 0) << out;
    EXPECT_NE(out.find("OK: 0 errors, 2 warnings"), std::string::npos) << out;
    EXPECT_NE(out.find("warning: Chart/chart_character, line 6, column \"cost_type\""), std::string::npos) << out;
    EXPECT_NE(out.find("warning: Chart/chart_inapp, line 9: this empty line ends the chart, so the row below it "
                       "(line 10) is not read"),
              std::string::npos)
        << out;
    // The same two warnings as before; only the verdict and the exit status change.
    EXPECT_EQ(Run({"--check-data", "--strict"}, &out), 1) << out;
    EXPECT_NE(out.find("FAILED: 0 errors, 2 warnings (--strict: warnings fail)"), std::string::npos) << out;
    std::string err;
    EXPECT_EQ(Start(&err), 0) << err;
}

TEST_F(CheckDataTest, AnErrorFailsTheCheckAndStopsTheStartUpNamingFileAndLine) {
    // "OK" saved in a Korean code page instead of UTF-8.
    Change("lng_en.txt", [](std::string& s) { Replace(s, "\n19\tOK\n", "\n19\t\xC8\xAE\xC0\xCE\n"); });
    std::string out;
    EXPECT_EQ(Run({"--check-data"}, &out), 1) << out;
    EXPECT_NE(out.find("error: Chart/lng_en, line 14: the line is not valid UTF-8 (byte 6 is 0xC0)"), std::string::npos)
        << out;
    // The other files are still checked: lng_ko reports its count of texts.
    const auto ko = out.find("Chart/lng_ko: ");
    ASSERT_NE(ko, std::string::npos) << out;
    const std::string koLine = out.substr(ko, out.find('\n', ko) - ko);
    EXPECT_TRUE(koLine.ends_with(" texts") && koLine.find_first_of("0123456789") == 14) << koLine;
    std::string err;
    EXPECT_EQ(Start(&err), 1);
    EXPECT_NE(err.find("the game's data cannot be used: Chart/lng_en, line 14: the line is not valid UTF-8"),
              std::string::npos)
        << err;
}

// Rewards whose record has another open type than Achievement: data the rules allow. The check
// warns (and fails only with --strict), and the game plays it as the unlock rules say: the first
// continue completes an achievement whose reward is a coin character, which is bought for its
// price inside the continue's own store transaction; a coin lantern rewarded for a score is
// bought too; an in-app character rewarded stays locked.
TEST_F(CheckDataTest, RewardsOfCoinAndInappRecordsAreWarningsAndPlayAsTheRulesSay) {
    Change("chart_achievements.txt", [](std::string& s) {
        Replace(s, "\n13\t3013\t5\t1\t2\t50\t", "\n13\t3013\t5\t1\t1\t2\t");
        Replace(s, "\n1\t3001\t1\t50\t2\t50\t", "\n1\t3001\t1\t50\t3\t2\t");
        Replace(s, "\n2\t3002\t1\t100\t2\t100\t", "\n2\t3002\t1\t100\t1\t4\t");
    });
    Change("chart_character.txt",
           [](std::string& s) { Replace(s, "\n4\t1004\t0\t1\t150\t", "\n4\t1004\t0\t2\t150\t"); });
    std::string out;
    EXPECT_EQ(Run({"--check-data"}, &out), 0) << out;
    for (const char* warning : {"achievement 13: the rewarded character has open type Gold",
                                "achievement 1: the rewarded lantern item has open type Gold",
                                "achievement 2: the rewarded character has open type Inapp"})
        EXPECT_NE(out.find(warning), std::string::npos) << warning << "\n" << out;
    EXPECT_EQ(Run({"--check-data", "--strict"}, &out), 1) << out;

    const fs::path trace = root / "trace.tsv";
    std::string err;
    ASSERT_EQ(Run({"--headless", "--autoplay=1", "--autoplay-accept", "--seed", "1", "--lang", "en", "--data-dir",
                   (root / "player").string(), "--trace", trace.string()},
                  nullptr, &err),
              0)
        << err;
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l.substr(l.find('\t') + 1));
    // The line a reward leads to, after the achievement's own.
    auto after = [&](const std::string& first, const std::string& then) {
        const auto a = std::find(lines.begin(), lines.end(), first);
        return a != lines.end() && std::find(a, lines.end(), then) != lines.end();
    };
    EXPECT_TRUE(after("achievement\tid=13\tvalue=1", "own\tkind=character\tid=2")) << "the first continue's reward";
    EXPECT_TRUE(after("achievement\tid=1\tvalue=50", "own\tkind=item\tid=2")) << "the score's lantern";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "achievement\tid=2\tvalue=100"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "own\tkind=character\tid=4"), lines.end()) << "stays locked";
}

}  // namespace
