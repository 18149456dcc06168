/*
 * Wraps the raw descriptor calls: ownership of a descriptor, error texts, complete writes and
 * creation of a new file. Failures travel as errno values, which the caller must read before
 * another call changes them.
 */
#include "engine/platform/PosixFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine::posixfile {

Fd& Fd::operator=(Fd&& o) noexcept {
    if (this != &o) {
        // The descriptor held so far is closed first, or it would leak.
        Reset();
        mFd = o.mFd;
        o.mFd = -1;
    }
    return *this;
}

int Fd::Release() {
    const int fd = mFd;
    mFd = -1;
    return fd;
}

void Fd::Reset() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
}

std::string Cause(int err) { return std::error_code(err, std::generic_category()).message(); }

bool WriteAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // After a short write, say 4 of 10 bytes, the loop goes on with the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

int CreateFresh(int dir, const std::string& name, mode_t mode) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST || attempt > 0) return fd;
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return -1;
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return -1;
        }
        // ENOENT means the name is already gone, which suits the second attempt as well.
        if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) return -1;
    }
    return -1;
}

}  // namespace engine::posixfile
