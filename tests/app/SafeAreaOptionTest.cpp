// --safe-area: the notch of a phone on the desktop, as four pixel insets; a bad value is a clear
// error, and recordings and replays, which tap by the screen's plain shape, refuse it.

#include <gtest/gtest.h>

#include "app/CommandLine.h"

using loglark_app::ParseCommandLine;

TEST(SafeAreaOption, TakesFourInsetsAndRefusesAnythingElse) {
    const auto r = ParseCommandLine({"--safe-area", "132,0,44,63"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.safeArea, (engine::SafeAreaInsets{132, 0, 44, 63}));
    EXPECT_EQ(ParseCommandLine({}).options.safeArea, engine::SafeAreaInsets{}) << "no notch unless asked";
    for (const char* bad : {"1,2,3", "a,b,c,d", "-4,0,0,0", "1,2,3,4,5"}) {
        const auto e = ParseCommandLine({"--safe-area", bad});
        EXPECT_FALSE(e.ok()) << bad;
        EXPECT_EQ(e.error.rfind("--safe-area: ", 0), 0u) << e.error;
        EXPECT_NE(e.error.find(bad), std::string::npos) << e.error;
    }
    EXPECT_EQ(ParseCommandLine({"--safe-area"}).error, "option --safe-area needs a value");
    EXPECT_EQ(ParseCommandLine({"--safe-area", "10,0,0,0", "--record", "r.txt"}).error,
              "--record keeps the screen size but not a notch: leave out --safe-area");
    EXPECT_EQ(ParseCommandLine({"--safe-area", "10,0,0,0", "--replay", "r.txt"}).error,
              "--replay taps where the recorded screen had its buttons: leave out --safe-area");
}

// Insets that leave the window less than half its width or height leave the HUD no room: refused,
// against the window's size wherever --size stands.
TEST(SafeAreaOption, RefusesInsetsThatLeaveLessThanHalfTheWindow) {
    struct Case {
        std::vector<std::string> args;
        const char* refused;  // nullptr: taken
    };
    const Case cases[] = {
        {{"--safe-area", "640,360,640,360"}, "--safe-area 640,360,640,360 leaves 0x0 of the 1280x720 window"},
        {{"--safe-area", "321,0,320,0"}, "leaves 639x720 of the 1280x720 window"},
        {{"--safe-area", "0,0,0,361"}, "leaves 1280x359"},
        {{"--safe-area", "320,180,320,180"}, nullptr},
        {{"--safe-area", "640,360,640,360", "--size", "2560x1440"}, nullptr},
        {{"--size", "640x400", "--safe-area", "132,0,44,63"}, nullptr},
        {{"--size", "640x400", "--safe-area", "0,150,0,51"}, "leaves 640x199 of the 640x400 window"},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        SCOPED_TRACE(c.args[1]);
        if (!c.refused) {
            EXPECT_TRUE(r.ok()) << r.error;
            continue;
        }
        EXPECT_NE(r.error.find(c.refused), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("at most half its width and half its height"), std::string::npos) << r.error;
    }
}
