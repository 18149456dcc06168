#pragma once
// A folder of the test's own: new and empty, under $TMPDIR (or the system's temporary folder),
// a name no other run shares, and removed with everything in it when the object goes.
//
//   loglark_test::ScratchFolder dir("shop");     // $TMPDIR/loglark-shop-XXXXXX
//   dir.Write("ads.txt", "fill = 1\n");
//   PlayerPrefs::Open(dir.path());

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace loglark_test {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name = "test") {
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / ("loglark-" + name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) mPath = pattern;
        EXPECT_FALSE(mPath.empty()) << "cannot make a scratch folder from " << pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    std::string string() const { return mPath.string(); }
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
        struct stat st {};
        if (::lstat((mPath / name).c_str(), &st) != 0) return ~0u;
        return st.st_mode & 07777;
    }

private:
    std::filesystem::path mPath;
};

}  // namespace loglark_test
