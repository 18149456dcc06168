/*
 * Checks the step that turns a web address's query into the argument list that ParseCommandLine
 * reads. The conversion judges only the query's form; whether an option exists is left to the
 * parser, which is why the unknown name x passes here. The last test runs both steps in a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/QueryArgs.h"

using loglark_app::ArgsFromQuery;

TEST(QueryArgs, TheQueryIsTheCommandLineWithoutDashes) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    // The value of autoplay stays joined by '=' because --autoplay may also stand alone; other
    // values become an argument of their own. Empty parts between two '&' are dropped.
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?headless", {"--headless"}},
        {"?seed=11&autoplay=2&headless&trace=console",
         {"--seed", "11", "--autoplay=2", "--headless", "--trace", "console"}},
        {"start-map=5&lang=th_TH", {"--start-map", "5", "--lang", "th_TH"}},
        {"?autoplay&autoplay-accept", {"--autoplay", "--autoplay-accept"}},
        // Percent-decoded, '+' a blank; an empty value stays a value.
        {"?clock=2027-01-01T10%3A00%3A00%2B09%3A00", {"--clock", "2027-01-01T10:00:00+09:00"}},
        {"?ads=fill%3D0.5,fail%3D0.1&x=a+b", {"--ads", "fill=0.5,fail=0.1", "--x", "a b"}},
        {"?seed=&&headless", {"--seed", "", "--headless"}},
    };
    for (const Case& c : cases) {
        const auto r = ArgsFromQuery(c.query);
        ASSERT_TRUE(r.ok()) << c.query << ": " << r.error;
        EXPECT_EQ(r.args, c.args) << c.query;
    }
}

TEST(QueryArgs, AMalformedQueryIsAClearError) {
    // In turn: escapes cut short, digits that are not hexadecimal, a broken name, a name that
    // brings its own dashes, and a value without a name.
    for (const char* q : {"?seed=%", "?seed=%4", "?seed=%zz", "?%41%=1", "?--headless", "?=5"}) {
        const auto r = ArgsFromQuery(q);
        EXPECT_FALSE(r.ok()) << q;
        EXPECT_NE(r.error.find("query"), std::string::npos) << q << ": " << r.error;
    }
}

TEST(QueryArgs, TheProgramReadsWhatTheQueryGives) {
    const auto q = ArgsFromQuery("?headless&autoplay=3&seed=9&start-map=6&autoplay-accept&lang=ja_JP");
    ASSERT_TRUE(q.ok());
    const auto r = loglark_app::ParseCommandLine(q.args);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless && r.options.autoplay && r.options.autoplayAccept);
    EXPECT_EQ(r.options.autoplayRuns, 3);
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.startMap, 6);
}
