/*
 * Checks the JSON report of finished runs by writing it to a string stream and looking for exact
 * fragments, so spacing, field order within a fragment and number formats are part of what is
 * fixed. The cases cover several runs with totals, an empty list and a death text that needs
 * escaping.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "play/RunReport.h"

namespace {

using loglark::RunSummary;

TEST(RunReportTest, RunsAndTheirTotals) {
    std::vector<RunSummary> runs(3);
    // The totals follow from these rows: score 250 + 170 + 40 = 460, mean 460 / 3 = 153.333, and
    // two rows with a maps value of 2 or more. The 20000 frames passed below are the whole
    // session's, more than the 18000 spent in runs.
    runs[0] = {1, 250, 12, 4, "hit", 15000, 250.25};
    runs[1] = {3, 170, 3, 3, "screen", 600, 10.0};
    runs[2] = {1, 40, 0, 1, "", 2400, 40.5};  // ended otherwise (back to the title)
    std::ostringstream out;
    loglark_play::RunReport::Write(out, runs, true, 77, 20000);
    const std::string json = out.str();
    for (const char* part : {
             "\"seed\": 77,",
             "\"frames\": 20000,",
             "{\"startMap\": 1, \"score\": 250, \"coins\": 12, \"maps\": 4, \"death\": \"hit\", \"frames\": 15000, "
             "\"seconds\": 250.250}",
             "{\"startMap\": 3, \"score\": 170, \"coins\": 3, \"maps\": 3, \"death\": \"screen\", \"frames\": 600, "
             "\"seconds\": 10.000}",
             "\"death\": \"\"",
             "\"totals\": {\"runs\": 3, \"score\": 460, \"meanScore\": 153.333, \"bestScore\": 250, \"coins\": 15, "
             "\"bestMap\": 4, \"reachedMap2\": 2, \"frames\": 18000, \"seconds\": 300.750, "
             "\"deaths\": {\"hit\": 1, \"screen\": 1, \"other\": 1}}",
             "\"runInProgress\": true",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

TEST(RunReportTest, NoRunsIsStillAReport) {
    std::ostringstream out;
    loglark_play::RunReport::Write(out, {}, false, 1, 600);
    EXPECT_NE(out.str().find("\"runs\": [],"), std::string::npos) << out.str();
    // The mean of no runs is written as 0.000, since 0 / 0 would give text that is not valid JSON.
    EXPECT_NE(out.str().find("\"totals\": {\"runs\": 0, \"score\": 0, \"meanScore\": 0.000,"), std::string::npos);
}

TEST(RunReportTest, ADeathKindIsEscaped) {
    std::vector<RunSummary> runs(1);
    runs[0].death = "odd \"kind\"\\\n";
    std::ostringstream out;
    loglark_play::RunReport::Write(out, runs, false, 1, 1);
    EXPECT_NE(out.str().find("\"death\": \"odd \\\"kind\\\"\\\\\\n\""), std::string::npos) << out.str();
}

}  // namespace
