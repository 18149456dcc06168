// An install (cmake --install) puts the game where it finds its data: started from anywhere,
// by its path or by its name on PATH, it plays without --data and says its version.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine/runtime/Application.h"
#include "tests/support/HostileFiles.h"

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(InstallTest, TheInstalledGameFindsItsDataFromAnyFolder) {
    loglark_test::ScratchFolder dir;
    const std::string prefix = (dir / "prefix").string();
    ASSERT_EQ(Shell(Quote(LOGLARK_CMAKE) + " --install " + Quote(LOGLARK_BUILD_DIR) + " --prefix " + Quote(prefix) +
                    " > " + Quote((dir / "install.out").string()) + " 2>&1"),
              0)
        << dir.Read("install.out");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "prefix/share/loglark/data/Chart/chart_item.txt"));

    // From the root folder, by name on PATH: nothing of the build or the source tree nearby.
    const std::string run = "cd / && env PATH=" + Quote(prefix + "/bin") + " loglark ";
    ASSERT_EQ(Shell(run + "--version > " + Quote((dir / "version.out").string())), 0);
    EXPECT_EQ(dir.Read("version.out"), "Loglark " + engine::Application::version() + "\n");
    EXPECT_EQ(engine::Application::version(), "1.0.0");
    EXPECT_EQ(Shell(run + "--check-data > " + Quote((dir / "check.out").string()) + " 2>&1"), 0)
        << dir.Read("check.out");
    EXPECT_EQ(Shell(run + "--headless --frames 30 --data-dir " + Quote((dir / "player").string()) + " > " +
                    Quote((dir / "play.out").string()) + " 2>&1"),
              0)
        << dir.Read("play.out");
}

}  // namespace
