/*
 * Reads whole files into strings, replaces files through a temporary sibling and copies damaged
 * ones aside, using POSIX calls for the write. The rename comes only after write, optional fsync
 * and close have succeeded; until then the target is untouched, and the first failure's errno
 * value is what the caller gets as text.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

std::string Cause(int err) { return std::error_code(err, std::generic_category()).message(); }

bool Fail(std::string* error, const std::filesystem::path& path, const std::string& what) {
    if (error) *error = "cannot write " + path.string() + ": " + what;
    return false;
}

// Writes every byte, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view text, int& err) {
    // With 10 bytes to write and a call that takes 4, the view shrinks to the last 6 and the loop
    // goes on; empty text makes no call and succeeds.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& path, std::string* error) {
    if (error) error->clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    // On Linux a folder can be opened for reading and fails only at the first read, so it is ruled
    // out beforehand.
    if (std::filesystem::is_directory(path, ec)) {
        if (error) *error = "cannot read " + path.string() + ": it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path.string() + ": " + Cause(errno);
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return text;
}

bool TextFile::WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string* error,
                               bool sync) {
    if (error) error->clear();
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail(error, path, "cannot make the folder " + folder.string() + ": " + ec.message());
    }
    // Kept in the target's own folder because rename cannot move a file across file systems.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, path, Cause(errno));
    int err = 0;
    bool ok = WriteAll(fd, text, err);
    // Must come before the rename: otherwise a power cut could leave the new name on a file whose
    // bytes never reached the disk.
    if (ok && sync && ::fsync(fd) != 0) {
        err = errno;
        ok = false;
    }
    // Closes the descriptor even after a failure, while `ok` keeps the earlier cause from being
    // overwritten.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return Fail(error, path, Cause(err));
    }
    if (sync && !folder.empty()) {
        // The rename itself reaches the disk with the folder's entry.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

std::filesystem::path TextFile::KeepDamagedCopy(const std::filesystem::path& path, std::string* error) {
    if (error) error->clear();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    // The stamp counts whole seconds: 23:00:05 UTC on 31 January 2024 gives 20240131T230005Z, and
    // another copy of the same file within that second replaces the first.
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path copy = path;
    copy += std::string(".damaged-") + stamp;
    std::error_code ec;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        if (error) *error = "cannot keep a copy of " + path.string() + ": " + ec.message();
        return {};
    }
    return copy;
}

}  // namespace engine
