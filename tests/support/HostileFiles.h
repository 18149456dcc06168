#pragma once
// What a hostile player's folder can hold (a ScratchFolder makes links, FIFOs and huge files),
// a disk that is full, a umask that is not the usual one. Each is undone when its object goes.
//
//   loglark_test::ScratchFolder dir;                  // under $TMPDIR (or the system's)
//   dir.Write("ads.txt", "fill = 1\n");
//   dir.Link("notifications.txt", "/dev/zero");
//   dir.Fifo("game-service.txt");
//   { loglark_test::FileSizeLimit full(4096); ... }   // writes past 4 KB fail as on a full disk

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "tests/support/ScratchFolder.h"

namespace loglark_test {

// No file this process writes may grow past `bytes` while it lives: such a write fails (EFBIG)
// as it would on a full disk, instead of raising the signal that ends the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        mOldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit now = mOld;
        now.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &now), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        ::signal(SIGXFSZ, mOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mOld{};
    sighandler_t mOldHandler = SIG_DFL;
};

class Umask {
public:
    explicit Umask(mode_t mask) : mOld(::umask(mask)) {}
    ~Umask() { ::umask(mOld); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t mOld;
};

}  // namespace loglark_test
