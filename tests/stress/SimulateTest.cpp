// The difficulty report: its figures from the workers' reports, its picture, and the whole of
// it through the program, where the same seed must give the same table on any number of
// processes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "play/Plot.h"
#include "play/PlotFont.h"
#include "play/RunReport.h"
#include "play/Simulate.h"
#include "tests/stress/StressSupport.h"

namespace loglark_stress {
namespace {

using loglark_play::Plot;
using loglark_play::PlotCanvas;
using loglark_play::PlotColor;
using loglark_play::ScoreBox;
using loglark_play::Simulate;
using loglark_play::SimulatedRun;

// Alpha counts too, so two colours that look alike but differ in opacity are unequal. The pixel
// tests below tell ink from paper with this.
bool operator==(PlotColor a, PlotColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(SimulateFigures, PercentilesAreTakenByNearestRank) {
    struct Case {
        std::vector<int> sorted;
        double p;
        double expected;
    };
    // Nearest rank picks the value at position ceil(p/100 * n), counted from 1, and never averages
    // two neighbours. For ten values p90 is position 9, while p91 gives 9.1 and so position 10;
    // for two values p50 is still the first and p51 the second. At p0 the position is held at 1,
    // and an empty list gives 0.
    const Case cases[] = {
        {{}, 50, 0},
        {{7}, 10, 7},
        {{7}, 90, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 91, 10},
        {{10, 20}, 50, 10},
        {{10, 20}, 51, 20},
        {{10, 20}, 0, 10},
        {{10, 20}, 100, 20},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (int v : c.sorted) shown += std::to_string(v) + " ";
        EXPECT_EQ(Simulate::Percentile(c.sorted, c.p), c.expected) << "p" << c.p << " of " << shown;
    }
}

TEST(SimulateFigures, AMapsSummaryCountsEveryRunOnce) {
    std::vector<SimulatedRun> runs;
    // Run i scores 100*i, earns i coins and lasts 10*i seconds, which makes each expected figure
    // easy to work out by hand. Runs 5 and 10 die by "hit", run 7 has no recorded death, and the
    // other seven die by "screen".
    for (int i = 1; i <= 10; ++i)
        runs.push_back({3, 100 * i, i, 3 + i % 4, i % 5 == 0 ? "hit" : (i == 7 ? "" : "screen"), 600L * i, 10.0 * i});
    const auto s = Simulate::Summarize(3, runs, 2);
    EXPECT_EQ(s.startMap, 3);
    EXPECT_EQ(s.runs, 10);
    // The cut runs are passed in as a count and kept apart: they do not add to the ten finished
    // runs above.
    EXPECT_EQ(s.cut, 2);
    // With ten scores in order, the 10th, 50th and 90th percentiles are the first, fifth and
    // ninth: 100, 500 and 900.
    EXPECT_EQ(s.p10, 100);
    EXPECT_EQ(s.p50, 500);
    EXPECT_EQ(s.p90, 900);
    EXPECT_DOUBLE_EQ(s.meanScore, 550);
    EXPECT_EQ(s.bestScore, 1000);
    EXPECT_EQ(s.highestMap, 6);
    EXPECT_EQ(s.medianHighestMap, 4);  // maps 4 5 6 3 4 5 6 3 4 5 sorted: the fifth is 4
    EXPECT_EQ(s.deaths.at("hit"), 2);
    EXPECT_EQ(s.deaths.at("screen"), 7);
    // Run 7's empty death lands under "other", so the three counts still add up to all ten runs: 2
    // + 7 + 1.
    EXPECT_EQ(s.deaths.at("other"), 1);
    // Coins are 1 + 2 + ... + 10 = 55 over ten runs, and seconds are ten times that, 550 over ten.
    EXPECT_DOUBLE_EQ(s.coinsPerRun, 5.5);
    EXPECT_DOUBLE_EQ(s.secondsPerRun, 55);
}

TEST(SimulateFigures, TheWorkersReportReadsBackAsTheRunsItWrote) {
    const std::vector<loglark::RunSummary> written = {
        {4, 377, 12, 5, "screen", 9000, 150.25},
        {4, 301, 0, 4, "hit", 7021, 117.017},
        {4, 12, 3, 4, "", 400, 6.5},
    };
    // The same runs are written twice, once with a run still in progress when the report was made.
    // That unfinished run must show up only as cut = 1, never as a fourth entry in the list.
    for (const bool inProgress : {false, true}) {
        std::ostringstream json;
        loglark_play::RunReport::Write(json, written, inProgress, 99, 123456);
        std::vector<SimulatedRun> runs;
        int cut = 0;
        std::string error;
        ASSERT_TRUE(Simulate::ParseReport(json.str(), runs, cut, error)) << error << "\n" << json.str();
        EXPECT_EQ(cut, inProgress ? 1 : 0);
        ASSERT_EQ(runs.size(), written.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].startMap, written[i].startMap);
            EXPECT_EQ(runs[i].score, written[i].score);
            EXPECT_EQ(runs[i].coins, written[i].coins);
            EXPECT_EQ(runs[i].maps, written[i].maps);
            EXPECT_EQ(runs[i].death, written[i].death);
            EXPECT_EQ(runs[i].frames, written[i].frames);
            // Seconds pass through decimal text on the way, so they are compared within a
            // thousandth rather than exactly.
            EXPECT_NEAR(runs[i].seconds, written[i].seconds, 0.001);
        }
    }
}

TEST(SimulateFigures, AReportThatIsNotOneIsRefused) {
    // In turn: no output at all, a plain error message, well-formed JSON without a list of runs, a
    // run whose score has no value, and a list cut off before its closing bracket.
    for (const char* text : {"", "loglark: the game's data cannot be used", "{\"seed\": 1}",
                             "{\"runs\": [{\"score\": }]}", "{\"runs\": [ {\"score\": 3}"}) {
        std::vector<SimulatedRun> runs;
        int cut = 0;
        std::string error;
        EXPECT_FALSE(Simulate::ParseReport(text, runs, cut, error)) << text;
        EXPECT_NE(error.find("not readable"), std::string::npos) << text;
    }
}

TEST(SimulateFigures, ChunksOfRunsGetSeedsOfTheirOwn) {
    // A set drops duplicates, so 10 maps by 100 chunks leave 1000 entries only if no two pairs
    // share a seed.
    std::set<std::uint64_t> seen;
    for (int map = 1; map <= 10; ++map)
        for (int chunk = 0; chunk < 100; ++chunk) seen.insert(Simulate::ChunkSeed(7, map, chunk));
    EXPECT_EQ(seen.size(), 1000u);
    // The seed must depend on nothing but its three arguments, or a table could not be repeated; a
    // different base seed must still change it.
    EXPECT_EQ(Simulate::ChunkSeed(7, 3, 4), Simulate::ChunkSeed(7, 3, 4));
    EXPECT_NE(Simulate::ChunkSeed(7, 3, 4), Simulate::ChunkSeed(8, 3, 4));
}

TEST(SimulatePlot, TheScoreAxisEndsOnARoundNumberAboveTheHighestWhisker) {
    struct Case {
        double max;
        double top;
        double step;
    };
    // The top is the first multiple of the step that is not below the maximum: 101 with a step of
    // 20 ends at 120, and 2950 with a step of 500 at 3000. A maximum of 0 still gets an axis from
    // 0 to 1, so the scale never has zero height.
    const Case cases[] = {{0, 1, 1},       {7, 7, 1},         {95, 100, 10},   {101, 120, 20},
                          {760, 800, 100}, {2950, 3000, 500}, {0.3, 0.3, 0.05}};
    for (const auto& c : cases) {
        const auto a = Plot::NiceAxis(c.max);
        EXPECT_NEAR(a.top, c.top, 1e-9) << c.max;
        EXPECT_NEAR(a.step, c.step, 1e-9) << c.max;
        EXPECT_GE(a.top, c.max);
        const double lines = a.top / a.step;
        // The case of 95 sits right on this limit, with 100 / 10 = 10 steps.
        EXPECT_LE(lines, 10) << c.max;
    }
}

TEST(SimulatePlot, EachBoxSpansItsPercentilesInItsColumn) {
    // The whiskers run from 100 to 500 and from 400 to 600, so the two boxes overlap in score and
    // differ in height; a mix-up of columns or rows would show.
    const std::vector<ScoreBox> boxes = {{1, 100, 100, 200, 300, 400, 500, 310},
                                         {2, 100, 400, 450, 500, 550, 600, 500}};
    const PlotCanvas c = Plot::ScoreBoxes(boxes, "T", "S");
    // The frame is worked out from the same boxes as the picture, so its Column and Row give the
    // pixels where the drawing is expected.
    const auto f = Plot::FrameFor(boxes);
    const PlotColor paper{255, 255, 255};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ScoreBox& b = boxes[i];
        const int x = f.Column(i, boxes.size());
        // Ink along the whisker from the 10th to the 90th percentile, paper beyond it.
        for (int y = f.Row(b.p90); y <= f.Row(b.p10); ++y)
            EXPECT_FALSE(c.At(x, y) == paper) << "box " << i << " row " << y;
        // Rows count downwards, so taking 6 away moves up the page, past the end of the whisker.
        EXPECT_TRUE(c.At(x, f.Row(b.p90) - 6) == paper) << "box " << i << " above its 90th percentile";
        EXPECT_TRUE(c.At(x, f.Row(b.p10) + 6) == paper) << "box " << i << " below its 10th percentile";
        // The box is wider than the whisker between the quartiles, and only there.
        EXPECT_FALSE(c.At(x + 10, (f.Row(b.p25) + f.Row(b.p75)) / 2) == paper) << "box " << i;
        // Ten pixels to the side is inside the box's width but clear of the whisker. The sample
        // lies midway between the 75th and 90th percentiles and three rows higher, to keep off the
        // box's top edge.
        EXPECT_TRUE(c.At(x + 10, (f.Row(b.p75) + f.Row(b.p90)) / 2 - 3) == paper) << "box " << i;
    }
    // Higher scores sit higher on the page.
    EXPECT_LT(f.Row(600), f.Row(100));
    EXPECT_EQ(f.Row(0), f.bottom);
}

TEST(SimulatePlot, TextIsDrawnGlyphByGlyphAcrossAndUp) {
    // White on black lets the checks below read the red channel alone: 255 is ink, anything else
    // is background.
    PlotCanvas across(40, 20, {0, 0, 0});
    across.Text(1, 1, "1", {255, 255, 255}, 2);
    PlotCanvas up(20, 40, {0, 0, 0});
    up.TextUp(1, 38, "1", {255, 255, 255}, 2);
    const auto rows = loglark_play::PlotFont::Glyph('1');
    int lit = 0;
    for (int r = 0; r < loglark_play::PlotFont::kHeight; ++r)
        for (int col = 0; col < loglark_play::PlotFont::kWidth; ++col) {
            // Each glyph row is a bit mask with its leftmost cell in bit 0x10, so column 2 is
            // tested with 0x04. At scale 2, cell (r, col) starts at pixel (1 + col * 2, 1 + r *
            // 2).
            const bool on = rows[static_cast<std::size_t>(r)] & (0x10 >> col);
            lit += on;
            EXPECT_EQ(across.At(1 + col * 2, 1 + r * 2).r == 255, on) << r << "," << col;
            // Turned a quarter anticlockwise: the glyph's top is on the left, its left at the bottom.
            EXPECT_EQ(up.At(1 + r * 2, 38 - col * 2).r == 255, on) << r << "," << col;
        }
    // If the glyph were blank, the loop would pass on two empty canvases; this makes sure that
    // something was drawn.
    EXPECT_GT(lit, 0);
    EXPECT_EQ(PlotCanvas::TextWidth("12", 2), 22);
    EXPECT_TRUE(loglark_play::PlotFont::Has('a'));  // drawn as a capital
    EXPECT_FALSE(loglark_play::PlotFont::Has('~'));
}

// ---- through the program ----

class SimulateProgram : public testing::Test {
protected:
    // The process id keeps test programs that run side by side out of each other's folders. Tests
    // within one process share the name, so whatever an earlier one left is cleared first.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("loglark-simulate-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // After a failure the folder stays so that the program's output can be read, but the next test
    // of this fixture in the same process clears it in SetUp.
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Runs the program with its working folders under dir/tmp.
    int Run(std::vector<std::string> args, const std::string& name) {
        args.insert(args.begin(), {"--data", SourceDir() + "/data"});
        fs::create_directories(dir / "tmp");
        const char* old = std::getenv("TMPDIR");
        // The text is copied because setenv may invalidate the pointer getenv returned; after
        // that, `old` is only tested for null.
        const std::string saved = old ? old : "";
        ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
        // The child's environment is fixed when the constructor starts it, so TMPDIR can be put
        // back straight away, before the wait.
        GameProcess p(args, dir / (name + ".out"), dir / (name + ".err"));
        if (old)
            ::setenv("TMPDIR", saved.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        return p.Wait();
    }
    std::string Out(const std::string& name) { return Read(dir / (name + ".out")); }
    std::string Err(const std::string& name) { return Read(dir / (name + ".err")); }
    // A file that cannot be opened reads as an empty string, so the checks on its content fail
    // rather than the read.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        return b.str();
    }
    // The table's rows, without the heading line that names the time taken.
    static std::string Rows(const std::string& out) {
        // A row is an indented line that begins with two whole numbers, the start map and its run
        // count. Headings and the plot's path do not match and are dropped.
        std::istringstream in(out);
        std::string rows;
        for (std::string line; std::getline(in, line);)
            if (std::regex_match(line, std::regex(R"(\s+\d+\s+\d+\s.*)"))) rows += line + "\n";
        return rows;
    }
    fs::path dir;
};

TEST_F(SimulateProgram, TheSameSeedGivesTheSameTableOnAnyNumberOfProcesses) {
    const std::vector<std::string> common = {"--simulate", "12", "--start-map", "10", "--seed", "5"};
    auto one = common, two = common;
    one.insert(one.end(), {"--jobs", "1"});
    // Only the second run asks for a picture, so the comparison also shows that plotting leaves
    // the table alone.
    two.insert(two.end(), {"--jobs", "2", "--plot", (dir / "scores.png").string()});
    ASSERT_EQ(Run(one, "one"), 0) << Err("one");
    ASSERT_EQ(Run(two, "two"), 0) << Err("two");

    const std::string rows = Rows(Out("one"));
    ASSERT_FALSE(rows.empty()) << Out("one");
    EXPECT_EQ(rows, Rows(Out("two")));
    // One row, for map 10, with its twelve runs (two workers' worth).
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rows, m, std::regex(R"(^\s+10\s+12\s)")));
    // Rows ends every line it keeps with one newline, so counting newlines counts rows.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 1);
    // Progress went to stderr and reached the end; the picture was written.
    EXPECT_NE(Err("two").find("12 of 12 runs (100%)"), std::string::npos) << Err("two");
    EXPECT_GT(fs::file_size(dir / "scores.png"), 1000u);
    EXPECT_NE(Out("two").find("plot: " + (dir / "scores.png").string()), std::string::npos);
    // The workers' folders are gone.
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST_F(SimulateProgram, BadRequestsAreClearErrorsBeforeAnyRun) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 2 goes with a request that makes no sense, status 1 with a sound request that cannot
    // be carried out, here a plot in a folder that does not exist.
    const Case cases[] = {
        {{"--plot", "x.png"}, 2, "--plot goes with --simulate"},
        {{"--jobs", "3"}, 2, "--jobs goes with --simulate"},
        {{"--simulate", "0"}, 2, "--simulate wants a whole number of 1 or more"},
        {{"--simulate", "many"}, 2, "--simulate wants a whole number"},
        {{"--simulate", "2", "--autoplay"}, 2, "leave out --autoplay"},
        {{"--simulate", "2", "--jobs", "-1"}, 2, "--jobs wants a whole number"},
        {{"--simulate", "2", "--plot", "/no/such/folder/x.png"}, 1, "cannot write the plot /no/such/folder/x.png"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "bad" + std::to_string(n++);
        EXPECT_EQ(Run(c.args, name), c.status) << c.message;
        EXPECT_NE(Err(name).find(c.message), std::string::npos) << Err(name);
        // The progress line on stderr is the sign that runs have begun. Its absence shows that
        // even the plot's path is tried before time is spent on simulating.
        EXPECT_EQ(Err(name).find("simulating:"), std::string::npos) << "no run was started for: " << c.message;
    }
}

TEST_F(SimulateProgram, AWorkerThatFailsStopsTheReportAndSaysWhy) {
    // Workers read the game's data themselves: with none they fail, and the report says which.
    fs::create_directories(dir / "empty-data");
    // The process is started directly because Run would put the real data folder in front of these
    // arguments.
    GameProcess p({"--data", (dir / "empty-data").string(), "--simulate", "1", "--start-map", "2"}, dir / "w.out",
                  dir / "w.err");
    EXPECT_EQ(p.Wait(), 1);
    const std::string err = Err("w");
    EXPECT_NE(err.find("the worker for start map 2"), std::string::npos) << err;
    EXPECT_NE(err.find("failed with status 1"), std::string::npos) << err;
    EXPECT_NE(err.find("data"), std::string::npos) << "the worker's own message is passed on: " << err;
    // A failed worker must leave no report on stdout, since a partial table could be taken for a
    // whole one.
    EXPECT_EQ(Out("w").find("Difficulty report"), std::string::npos);
}

}  // namespace
}  // namespace loglark_stress
