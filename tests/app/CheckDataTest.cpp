// --check-data, --strict and the start-up through the real program, over a copy of the shipped
// data with one thing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "engine/core/Resources.h"
#include "game/data/Chart_Reader.h"
#include "tests/support/EngineFixture.h"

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

// Each test works on its own copy of the charts in a temporary folder: Change edits a file there,
// then Run or Start plays the real program over it. The tables and the data folder are
// process-wide, so both are put back afterwards.
class CheckDataTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mDataDir = engine::Resources::dataDir();
        root = fs::temp_directory_path() / ("loglark-checkdata-" + std::to_string(::getpid()));
        // Cleared first, since copying onto files left by an earlier process with the same id
        // would fail.
        fs::remove_all(root);
        const char* source = std::getenv("LOGLARK_SOURCE_DIR");
        fs::create_directories(root / "data");
        fs::copy(fs::path(source ? source : ".") / "data" / "Chart", root / "data" / "Chart");
        loglark::Chart_Reader::ClearAll();  // the tables are read once per process
    }
    void TearDown() override {
        // Drops the tables read from the altered copy, so the next test can't see them.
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
        // Without this a second Run in one test would reuse the tables of the first and miss a
        // Change made in between.
        loglark::Chart_Reader::ClearAll();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = loglark_app::RunGame("loglark", args);
        // Both captures must end before returning, even when the caller wants neither text, or the
        // next Run could not start its own. The caller's strings are replaced, not added to.
        const std::string o = testing::internal::GetCapturedStdout();
        const std::string e = testing::internal::GetCapturedStderr();
        if (out) *out = o;
        if (err) *err = e;
        return status;
    }
    // A short headless start with a fixed seed and language. The player's folder lies under root,
    // so TearDown removes it too.
    int Start(std::string* err = nullptr) {
        return Run({"--headless", "--frames", "3", "--seed", "1", "--lang", "en", "--data-dir",
                    (root / "player").string()},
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
    EXPECT_NE(out.find("error: Chart/lng_en, line 14: the line is not valid UTF-8 (byte 6 is 0xC0)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Chart/lng_ko: 133 texts\n"), std::string::npos) << "the other files are still checked\n"
                                                                       << out;
    std::string err;
    // The start-up stops on the same error without being asked to check, and with status 1, not
    // the 2 of a bad command line.
    EXPECT_EQ(Start(&err), 1);
    EXPECT_NE(err.find("the game's data cannot be used: Chart/lng_en, line 14: the line is not valid UTF-8"),
              std::string::npos)
        << err;
}

}  // namespace
