/*
 * Turns argument lists into options or an error and checks both outcomes, without starting the
 * game. A parse result carries the options and an error text, and ok() has to be checked before
 * the options mean anything. The parsed options then decide whether a start counts as a tool
 * session. The last test reads the README from the source tree and compares it with the parser's
 * own option names and usage text, so it depends on the README's layout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "tests/support/SourceTree.h"

using loglark_app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    // Flags without a value stand between options that take one, so an option that consumed one
    // argument too many or too few would upset those after it.
    auto r = ParseCommandLine({"--headless",
                               "--frames",
                               "120",
                               "--seed",
                               "7",
                               "--scene",
                               "Main",
                               "--lang",
                               "ko_KR.UTF-8",
                               "--data",
                               "d",
                               "--data-dir",
                               "p",
                               "--size",
                               "800x600",
                               "--input",
                               "taps.txt",
                               "--screenshot",
                               "a.png",
                               "--verbose",
                               "--check-data",
                               "--strict",
                               "--fullscreen",
                               "--export-sounds",
                               "out/sounds",
                               "--export-icons",
                               "out/icons"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless && o.verbose && o.checkData && o.strict && o.fullscreen);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "Main");
    // A locale name with an encoding suffix is accepted and becomes the number of its language.
    EXPECT_EQ(o.language, 23);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.playerDataDir, "p");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.inputScript, "taps.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.exportSounds, "out/sounds");
    EXPECT_EQ(o.exportIcons, "out/icons");
    // Plain numbers are taken as language numbers too. 0 and 43 are accepted, while the next test
    // has 42 and 44 refused, so the valid numbers have a gap and a simple range check would not
    // do.
    EXPECT_EQ(ParseCommandLine({"--lang", "22"}).options.language, 22);
    EXPECT_EQ(ParseCommandLine({"--lang", "0"}).options.language, 0);
    EXPECT_EQ(ParseCommandLine({"--lang", "43"}).options.language, 43);
    EXPECT_EQ(ParseCommandLine({"--lang", "fr_FR"}).options.language, 14) << "a language the game has no texts in";
}

TEST(CommandLine, BadInputIsAClearError) {
    struct Case {
        std::vector<std::string> args;
        // Text the error has to contain. Where a value is at fault it is mostly that value, so the
        // user sees what was refused: in "--frames -3" the -3 is read as the value of --frames,
        // not as an unknown option.
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "needs a value"},
        {{"--export-sounds"}, "needs a value"},
        {{"--export-icons"}, "needs a value"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-3"}, "-3"},
        {{"--seed", "1.5"}, "1.5"},
        {{"--size", "100x100"}, "100x100"},
        {{"--size", "wide"}, "wide"},
        {{"--lang", "klingon"}, "klingon"},
        // A number that names no language is refused as a name that names none is.
        {{"--lang", "-5"}, "--lang: -5 names no language"},
        {{"--lang", "999999"}, "--lang: 999999 names no language"},
        {{"--lang", "44"}, "names no language"},
        {{"--lang", "42"}, "names no language"},
        {{"--strict"}, "goes with --check-data"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// A player's start opens on the studio's logo; every tool keeps starting on the title.
TEST(CommandLine, OnlyAPlayersStartIsNoToolSession) {
    // Each of these is enough on its own to make the start a tool session, so each is parsed
    // alone.
    const std::vector<std::vector<std::string>> tools = {
        {"--headless"}, {"--autoplay"},      {"--record", "r.txt"}, {"--replay", "r.txt"},     {"--trace", "t.txt"},
        {"--report"},   {"--simulate", "3"}, {"--input", "i.txt"},  {"--screenshot", "a.png"}, {"--frames", "10"}};
    for (const auto& args : tools) {
        const auto r = ParseCommandLine(args);
        ASSERT_TRUE(r.ok()) << args[0] << ": " << r.error;
        EXPECT_TRUE(loglark_app::IsToolSession(r.options)) << args[0];
    }
    // The first element names its type because the bare braced lists after it give the compiler
    // nothing to deduce one from. It stands for a start without arguments; window size, language,
    // full screen and seed leave a start the player's.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--size", "1950x900", "--lang", "ja"}, {"--fullscreen", "--seed", "3"}}) {
        const auto r = ParseCommandLine(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_FALSE(loglark_app::IsToolSession(r.options));
    }
}

// The README's list of options (the block under "## Command line") and the program's own
// table name the same options: one added to either without the other fails here.
TEST(CommandLine, TheReadmeListsTheOptionsOfTheTable) {
    std::ifstream readme(loglark_test::SourceDir() + "/README.md");
    ASSERT_TRUE(readme) << "cannot read README.md in " << loglark_test::SourceDir();
    std::set<std::string> listed;
    bool inSection = false, inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        // Each "## " heading sets the flag anew, so the section ends at the next one. A "### "
        // heading does not match and stays inside it.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Command line";
        if (!inSection) continue;
        if (line.rfind("```", 0) == 0) {
            if (inBlock) break;  // the block's end
            inBlock = true;
            continue;
        }
        // Exactly two blanks before the dashes mark an option; lines indented further are taken as
        // its description and skipped.
        if (inBlock && line.rfind("  --", 0) == 0) {
            // The name ends at the first blank or '['. For "  --autoplay[=N]" the '[' is at index
            // 12, so 12 - 2 = 10 characters are taken: "--autoplay". With neither present the
            // length is huge and substr stops at the line's end.
            const std::string shown = line.substr(2, line.find_first_of(" [", 2) - 2);
            listed.insert(shown);
        }
    }
    // Stops here when the heading or the block has changed its form, instead of reporting every
    // option as missing.
    ASSERT_FALSE(listed.empty()) << "no option list under \"## Command line\" in README.md";
    const std::vector<std::string> names = loglark_app::OptionNames();
    const std::set<std::string> table(names.begin(), names.end());
    for (const std::string& name : table) EXPECT_TRUE(listed.count(name)) << name << " is missing from README.md";
    for (const std::string& name : listed)
        EXPECT_TRUE(table.count(name)) << "README.md lists " << name << ", which the program does not know";
    // And the usage text shows every option of the table on a line of its own.
    const std::string usage = loglark_app::Usage();
    // The line break and two blanks tie the name to the start of a line, so a mention inside
    // another option's description does not count.
    for (const std::string& name : table) EXPECT_NE(usage.find("\n  " + name), std::string::npos) << name;
}
