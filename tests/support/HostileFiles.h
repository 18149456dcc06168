#pragma once
// A folder of the test's own and the things a hostile player's folder can hold: links, FIFOs,
// huge files, a disk that is full, a umask that is not the usual one. Each is undone when its
// object goes.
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
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace loglark_test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "loglark-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) mPath = pattern;
        EXPECT_FALSE(mPath.empty()) << "cannot make a scratch folder";
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return mPath / name; }

    void Write(const std::filesystem::path& name, const std::string& text) const {
        std::filesystem::create_directories((mPath / name).parent_path());
        std::ofstream(mPath / name, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::filesystem::path& name) const {
        std::ifstream in(mPath / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Link(const std::filesystem::path& name, const std::filesystem::path& target) const {
        std::filesystem::create_directories((mPath / name).parent_path());
        std::filesystem::create_symlink(target, mPath / name);
    }
    void Fifo(const std::filesystem::path& name) const {
        std::filesystem::create_directories((mPath / name).parent_path());
        EXPECT_EQ(::mkfifo((mPath / name).c_str(), 0600), 0);
    }
    // A file of `bytes` bytes that takes no room on the disk.
    void Sparse(const std::filesystem::path& name, std::uintmax_t bytes) const {
        Write(name, "");
        std::filesystem::resize_file(mPath / name, bytes);
    }
    // The permission bits of a file or folder (a link's own when it is one).
    unsigned Mode(const std::filesystem::path& name) const {
        struct stat st{};
        if (::lstat((mPath / name).c_str(), &st) != 0) return ~0u;
        return st.st_mode & 07777;
    }

private:
    std::filesystem::path mPath;
};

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
