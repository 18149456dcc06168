#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/platform/OutputFile.h"
#include "tests/support/HostileFiles.h"

namespace {

using engine::OutputFile;
using loglark_test::ScratchFolder;
namespace fs = std::filesystem;

// The old file stands until the new one is whole; the bytes are in the partial file meanwhile.
TEST(OutputFileTest, TheFileIsReplacedOnlyWhenWholeAndDroppedWithoutCommit) {
    ScratchFolder dir;
    dir.Write("run.trace", "old");
    std::string error;
    {
        auto out = OutputFile::Create(dir / "run.trace", error, "the trace");
        ASSERT_TRUE(out) << error;
        EXPECT_TRUE(out->Write("1\tcoins\n"));
        EXPECT_EQ(dir.Read("run.trace.partial"), "1\tcoins\n") << "written as it comes, for a killed program";
        EXPECT_EQ(dir.Read("run.trace"), "old");
    }  // no Commit: the program stopped before its end
    EXPECT_EQ(dir.Read("run.trace"), "old");
    EXPECT_FALSE(fs::exists(dir / "run.trace.partial"));

    auto out = OutputFile::Create(dir / "run.trace", error);
    ASSERT_TRUE(out) << error;
    out->Write("new\n");
    ASSERT_TRUE(out->Commit(error)) << error;
    EXPECT_EQ(dir.Read("run.trace"), "new\n");
    EXPECT_FALSE(fs::exists(dir / "run.trace.partial"));
}

// A full disk part way leaves no file and says so; the old one is kept.
TEST(OutputFileTest, AFailedWriteLeavesTheOldFileAndIsReported) {
    ScratchFolder dir;
    dir.Write("run.replay", "old");
    std::string error;
    auto out = OutputFile::Create(dir / "run.replay", error, "the recording");
    ASSERT_TRUE(out) << error;
    {
        loglark_test::FileSizeLimit full(1000);
        EXPECT_TRUE(out->Write(std::string(600, 'a')));
        EXPECT_FALSE(out->Write(std::string(600, 'b')));
        EXPECT_FALSE(out->Write("c")) << "nothing after a failure";
    }
    EXPECT_FALSE(out->Commit(error));
    EXPECT_EQ(error, "cannot write the recording " + (dir / "run.replay").string() + ": File too large");
    EXPECT_EQ(dir.Read("run.replay"), "old");
    EXPECT_FALSE(fs::exists(dir / "run.replay.partial"));
}

// The partial file is made afresh: a link put at its name is replaced, not written through.
TEST(OutputFileTest, ALinkAtThePartialNameIsNotFollowed) {
    ScratchFolder dir;
    ScratchFolder outside;
    outside.Write("prefs.sqlite3", "the store");
    dir.Link("shot.png.partial", outside / "prefs.sqlite3");
    std::string error;
    auto out = OutputFile::Create(dir / "shot.png", error);
    ASSERT_TRUE(out) << error;
    out->Write("png");
    ASSERT_TRUE(out->Commit(error)) << error;
    EXPECT_EQ(outside.Read("prefs.sqlite3"), "the store");
    EXPECT_EQ(dir.Read("shot.png"), "png");

    // A folder cannot be replaced, and says so at once.
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(OutputFile::Create(dir / "taken", error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    EXPECT_FALSE(OutputFile::Create(dir / "missing" / "x", error));
    EXPECT_NE(error.find((dir / "missing" / "x").string()), std::string::npos) << error;
}

// A stream the caller names (/dev/stdout, a pipe, a console device) has no file to put in place:
// it is written as the bytes come.
TEST(OutputFileTest, AStreamIsWrittenAsItComes) {
    ScratchFolder dir;
    dir.Fifo("pipe");
    // The reading end, as a program at the other end of a pipe holds it.
    const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    auto out = OutputFile::Create(dir / "pipe", error, "the trace");
    ASSERT_TRUE(out) << error;
    EXPECT_TRUE(out->Write("1\tstate\n"));
    char buf[32] = {};
    EXPECT_EQ(::read(reader, buf, sizeof buf), 8);
    EXPECT_EQ(std::string(buf), "1\tstate\n");
    EXPECT_TRUE(out->Commit(error)) << error;
    ::close(reader);
    EXPECT_FALSE(fs::exists(dir / "pipe.partial"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));

    auto null = OutputFile::Create("/dev/null", error);
    ASSERT_TRUE(null) << error;
    EXPECT_TRUE(null->Write("nothing"));
    EXPECT_TRUE(null->Commit(error)) << error;
    EXPECT_FALSE(fs::exists("/dev/null.partial"));
}

}  // namespace
