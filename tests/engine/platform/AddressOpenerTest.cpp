/*
 * Checks which addresses the game agrees to open, what a store link turns into on a desktop, and
 * how the launcher program is started. Mode, launcher and record belong to AddressOpener as a
 * whole, not to an object, so the fixture resets them around each test. In Record mode an accepted
 * address is only noted down; in Desktop mode it is handed to the launcher. Launches run on after
 * Open returns, so a test waits for them before reading what they wrote.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/platform/AddressOpener.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::AddressOpener;

namespace {

class AddressOpenerTest : public testing::Test {
protected:
    void SetUp() override { AddressOpener::Reset(); }
    void TearDown() override { AddressOpener::Reset(); }
};

TEST_F(AddressOpenerTest, OnlyStoreLinksAndHttpsPagesAreAccepted) {
    struct Case {
        const char* address;
        const char* desktop;  // null: refused
    };
    // The scheme may be in capitals, but the id keeps its case. An id needs a letter first and no
    // empty part, and nothing may follow it. For web pages the host is what comes after an @, so
    // any user part is refused; so are an empty port and one beyond 65535.
    const Case cases[] = {
        {"market://details?id=quorvel.games.pipplo",
         "https://play.google.com/store/apps/details?id=quorvel.games.pipplo"},
        {"market://details?id=quorvel.game.varnhold",
         "https://play.google.com/store/apps/details?id=quorvel.game.varnhold"},
        {"MARKET://details?id=a.b_c.D9", "https://play.google.com/store/apps/details?id=a.b_c.D9"},
        {"https://example.com", "https://example.com"},
        {"https://example.com:8443/a/b?q=1&r=(2)#top", "https://example.com:8443/a/b?q=1&r=(2)#top"},
        {"market://details?id=", nullptr},
        {"market://details?id=9starts.with.digit", nullptr},
        {"market://details?id=a..b", nullptr},
        {"market://details?id=a.b&referrer=x", nullptr},
        {"market://details?id=a.b;reboot", nullptr},
        {"market://search?q=pipplo", nullptr},
        {"http://example.com", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"intent://scan/#Intent;end", nullptr},
        {"--help", nullptr},
        {"https://", nullptr},
        {"https:///path", nullptr},
        {"https://user@evil.example", nullptr},
        {"https://play.google.com@evil.example/", nullptr},
        {"https://exa mple.com", nullptr},
        {"https://example.com/\"quoted\"", nullptr},
        {"https://example.com/\n--flag", nullptr},
        {"https://example.com:/x", nullptr},
        {"https://example.com:99999999/x", nullptr},
        {"https://ex_ample.com/", nullptr},
        {"https://example.com/\xc3\xa9", nullptr},
        {"", nullptr},
    };
    AddressOpener::SetMode(AddressOpener::Mode::Record);
    std::vector<std::string> accepted;
    // Has to exist before the loop, since the refusals it looks for are logged by Open.
    loglark_test::LogCapture log;
    for (const Case& c : cases) {
        const auto desktop = AddressOpener::DesktopAddress(c.address);
        if (c.desktop) {
            EXPECT_EQ(desktop, std::optional<std::string>(c.desktop)) << c.address;
            // Keeps the address as it was given, not its desktop form, because that is what Open
            // records.
            accepted.emplace_back(c.address);
        } else {
            EXPECT_EQ(desktop, std::nullopt) << c.address;
        }
        EXPECT_EQ(AddressOpener::Open(c.address), c.desktop != nullptr) << c.address;
    }
    EXPECT_EQ(AddressOpener::recorded(), accepted);
    EXPECT_TRUE(log.Contains("refused to open the address \"file:///etc/passwd\""));
}

TEST_F(AddressOpenerTest, DesktopModeRunsTheLauncherWithTheAddressAsOneArgument) {
    platform_test::TempFolder dir;
    const auto out = dir.path() / "args.txt";
    const auto marker = dir.path() / "pwned";
    // Stands in for xdg-open: writes each argument it gets on its own line.
    dir.Write("fake-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + out.string() + "'\n");
    // The launcher is started as a program, so the script needs its execute bit.
    std::filesystem::permissions(dir.path() / "fake-open", std::filesystem::perms::owner_all);
    // The folder comes first so that the bare name "fake-open" is found there. The system folders
    // stay because a shell reading the address would need them to find touch.
    platform_test::ScopedEnv env{{"PATH", dir.path().string() + ":/usr/bin:/bin"}};

    AddressOpener::SetMode(AddressOpener::Mode::Desktop);
    AddressOpener::SetLauncher("fake-open");
    // In a shell the semicolon would end the command and $IFS would become a space, so touch would
    // create the marker file.
    const std::string tricky = "https://example.com/a;touch$IFS" + marker.string() + "&b=$(id)'x'";
    EXPECT_TRUE(AddressOpener::Open("market://details?id=quorvel.games.pipplo"));
    // One launch at a time: two launchers writing the same file at once could swap lines.
    EXPECT_TRUE(AddressOpener::WaitForLaunches());
    EXPECT_TRUE(AddressOpener::Open(tricky));
    EXPECT_FALSE(AddressOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(AddressOpener::WaitForLaunches());
    // Record and Desktop exclude each other: a launched address is not noted down.
    EXPECT_TRUE(AddressOpener::recorded().empty());

    std::ifstream in(out);
    const std::string got{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The script writes a line per argument, so one line per address shows that none was split,
    // and the refused one left no line.
    EXPECT_EQ(got, "https://play.google.com/store/apps/details?id=quorvel.games.pipplo\n" + tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the address went through a shell";
}

TEST_F(AddressOpenerTest, AMissingLauncherIsAFailureNotASuccess) {
    AddressOpener::SetMode(AddressOpener::Mode::Desktop);
    AddressOpener::SetLauncher("loglark-no-such-opener");
    loglark_test::LogCapture log;
    // The failure has to be known before Open returns, or the caller would be told that the page
    // opened.
    EXPECT_FALSE(AddressOpener::Open("https://example.com/"));
    EXPECT_TRUE(log.Contains("loglark-no-such-opener"));
}

}  // namespace
