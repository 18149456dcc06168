/*
 * Reads, replaces, sets aside and opens files beneath a folder without following links below it.
 * Read, Write, SetAside and OpenInPlace split the name with Parts, reach its parent folder with
 * OpenParent and act on the last part relative to that descriptor, so renaming a folder on the way
 * does not redirect them. Write fills a temporary file and renames it over the target, so a reader
 * finds the old text or the new. Failures are returned with a reason in `error`, which these calls
 * clear first.
 */
#include "engine/platform/FolderFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/platform/PosixFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using posixfile::Cause;
using posixfile::CreateFresh;
using posixfile::Fd;
using posixfile::WriteAll;

// Owner only, for folders and files alike.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// What a failed open of a part of the path means to a person.
std::string OpenCause(int err) {
    // O_NOFOLLOW makes open fail with ELOOP when the last part is a link.
    if (err == ELOOP) return "it is a link, and links in the data folder are not followed";
    if (err == ENOTDIR) return "a part of its path is not a folder";
    return Cause(err);
}

// The parts of `name` (relative, no ".."), or false.
bool Parts(const fs::path& name, std::vector<std::string>& parts) {
    parts.clear();
    if (name.empty() || name.is_absolute()) return false;
    for (const fs::path& p : name) {
        const std::string s = p.string();
        // "a/./b" and "a//b" both give a, b; a trailing slash yields an empty part, skipped here.
        if (s.empty() || s == ".") continue;
        if (s == "..") return false;
        parts.push_back(s);
    }
    // "." alone leaves no parts. Callers rely on a true result meaning that parts.back() exists.
    return !parts.empty();
}

// There is no O_NOFOLLOW here: the data folder itself may be a link, and only what lies below it
// may not.
Fd OpenFolderFd(const fs::path& folder) {
    return Fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Opens the folder and then each folder part of `parts` (all but the last) without following
// links, making the missing ones when `create`. On failure errno says why.
Fd OpenParent(const fs::path& folder, const std::vector<std::string>& parts, bool create) {
    Fd dir = OpenFolderFd(folder);
    // For a, b, c this opens a and then b, leaving c to the caller. With a single part the loop
    // does not run and the folder itself is the parent.
    for (std::size_t i = 0; dir.ok() && i + 1 < parts.size(); ++i) {
        int fd = ::openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            const bool made = ::mkdirat(dir.get(), parts[i].c_str(), kFolderMode) == 0;
            // EEXIST means another process made it in the meantime, so it is simply opened.
            if (!made && errno != EEXIST) return Fd();
            // Before it is opened: a umask may have left it unreadable even to us.
            if (made) ::fchmodat(dir.get(), parts[i].c_str(), kFolderMode, 0);
            fd = ::openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0 && errno == ENOTDIR) {
            // O_DIRECTORY answers a link with ENOTDIR: say what it is.
            struct stat st {};
            if (::fstatat(dir.get(), parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                errno = ELOOP;
            else
                errno = ENOTDIR;
        }
        // Replacing the descriptor may change errno, which callers read to explain a failure.
        const int err = errno;
        dir = Fd(fd);
        errno = err;
    }
    return dir;
}

// Year down to second in fixed widths, so stamps sort by time. The 16 characters fit the buffer
// with room for the terminator.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

}  // namespace

std::optional<std::string> FolderFile::Read(const fs::path& folder, const fs::path& name, std::size_t maxBytes,
                                            std::string* error) {
    if (error) error->clear();
    const fs::path path = folder / name;
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = "cannot read " + path.string() + ": " + why;
        return std::nullopt;
    };
    std::vector<std::string> parts;
    if (!Parts(name, parts)) return fail("not a name inside the folder");
    const Fd dir = OpenParent(folder, parts, false);
    if (!dir.ok()) {
        // A missing file or folder gives nullopt with `error` left empty, which tells "nothing
        // saved yet" from a real failure.
        if (errno == ENOENT) return std::nullopt;
        return fail(OpenCause(errno));
    }
    // Non-blocking: opening a FIFO for reading would wait for a writer.
    const Fd fd(::openat(dir.get(), parts.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.ok()) {
        if (errno == ENOENT) return std::nullopt;
        return fail(OpenCause(errno));
    }
    struct stat st {};
    // Asked of the open descriptor, so the file checked is the file read.
    if (::fstat(fd.get(), &st) != 0) return fail(Cause(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    const std::string tooLarge =
        "it is larger than " + std::to_string(maxBytes) + " bytes, more than such a file holds";
    // Refused before any memory is set aside for it.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return fail(tooLarge);
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // The file may grow while it is read: one byte past the cap says so.
    while (true) {
        // With a cap of 100 and a 40-byte file, the buffer fills at 40 and grows to min(101, 4136)
        // = 101; the next read returns 0 and ends the loop. Had the file grown past 100, byte 101
        // would fill the buffer and be refused. Growing first also keeps read from being asked for
        // 0 bytes, whose result would look like the end of the file.
        if (got == text.size()) {
            if (text.size() > maxBytes) return fail(tooLarge);
            text.resize(std::min(maxBytes + 1, text.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Cause(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) return fail(tooLarge);
    // Drops the unused tail of the buffer.
    text.resize(got);
    return text;
}

std::optional<std::string> FolderFile::Read(const fs::path& file, std::size_t maxBytes, std::string* error) {
    // The parent is passed as the folder, so links in it are followed; only the file's own name is
    // held to the no-link rule.
    return Read(file.parent_path(), file.filename(), maxBytes, error);
}

bool FolderFile::Write(const fs::path& folder, const fs::path& name, std::string_view text, std::string* error,
                       bool sync) {
    if (error) error->clear();
    const fs::path path = folder / name;
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write " + path.string() + ": " + why;
        return false;
    };
    std::vector<std::string> parts;
    if (!Parts(name, parts)) return fail("not a name inside the folder");
    std::string why;
    // OpenParent creates only the levels below `folder`, so `folder` itself has to exist first. An
    // empty one is the working folder.
    if (!folder.empty() && !MakeFolder(folder, &why)) return fail(why);
    const Fd dir = OpenParent(folder, parts, true);
    if (!dir.ok()) return fail(OpenCause(errno));
    const std::string leaf = parts.back();
    // Beside the target, so the rename stays within one file system and replaces it in one step.
    const std::string tmp = leaf + ".tmp";
    Fd fd(CreateFresh(dir.get(), tmp, kFileMode));
    if (!fd.ok()) return fail(OpenCause(errno));
    int err = 0;
    // Sets the exact mode whatever the umask removed. The comma expression saves errno at once and
    // yields false.
    bool ok = ::fchmod(fd.get(), kFileMode) == 0 || (err = errno, false);
    ok = ok && WriteAll(fd.get(), text, err);
    // Before the rename: otherwise a crash could leave the final name on data that never reached
    // the disk.
    if (ok && sync && ::fsync(fd.get()) != 0) {
        err = errno;
        ok = false;
    }
    // Release hands the descriptor over, so it is closed once and the result is seen, since a
    // write error may surface only here. The close runs even after a failure, but `&& ok` keeps
    // the first error.
    if (::close(fd.Release()) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::renameat(dir.get(), tmp.c_str(), dir.get(), leaf.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlinkat(dir.get(), tmp.c_str(), 0);
        // `err` was saved earlier, so the unlink cannot disturb the reason. EISDIR comes from
        // renaming over a folder.
        return fail(err == EISDIR ? "it is a folder" : Cause(err));
    }
    // The rename itself reaches the disk with the folder's entry.
    if (sync) ::fsync(dir.get());
    return true;
}

bool FolderFile::Write(const fs::path& file, std::string_view text, std::string* error, bool sync) {
    return Write(file.parent_path(), file.filename(), text, error, sync);
}

fs::path FolderFile::DamagedName(const fs::path& name) {
    fs::path copy = name;
    // += extends the last name ("prefs" becomes "prefs.damaged-<time>"), where /= would add a path
    // level.
    copy += ".damaged-" + UtcStamp();
    return copy;
}

fs::path FolderFile::SetAside(const fs::path& folder, const fs::path& name, std::string* error) {
    if (error) error->clear();
    const fs::path path = folder / name;
    std::vector<std::string> parts;
    const Fd dir = Parts(name, parts) ? OpenParent(folder, parts, false) : Fd();
    if (!dir.ok()) {
        if (error) *error = "cannot move " + path.string() + " aside: " + OpenCause(errno);
        return {};
    }
    // A folder in a file's place is left where it is: writes fail on it, and nothing is lost.
    struct stat st {};
    const bool found = ::fstatat(dir.get(), parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!found || S_ISDIR(st.st_mode)) {
        const std::string why = found ? "it is a folder" : Cause(errno);
        if (error) *error = "cannot move " + path.string() + " aside: " + why;
        return {};
    }
    const std::string base = DamagedName(parts.back()).string();
    for (int n = 1; n <= 100; ++n) {
        // Two files set aside within one second get the plain name and then "-2"; the last try is
        // "-100".
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
#if defined(__EMSCRIPTEN__)
        // A browser has no renameat2 and no links; one page owns the folder (its lock), so
        // nothing takes the name between the look and the rename.
        struct stat taken {};
        if (::fstatat(dir.get(), target.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (::renameat(dir.get(), parts.back().c_str(), dir.get(), target.c_str()) == 0)
            return path.parent_path() / target;
        break;
#else
        // Check and move are one step, so an earlier damaged copy is not overwritten.
        if (::renameat2(dir.get(), parts.back().c_str(), dir.get(), target.c_str(), RENAME_NOREPLACE) == 0) {
            ::fsync(dir.get());
            return path.parent_path() / target;
        }
        if (errno == EEXIST) continue;
        // The new name is linked before the old one is removed, so the content has a name
        // throughout.
        if (errno == EINVAL || errno == ENOSYS) {
            // File systems without RENAME_NOREPLACE: a link fails on an existing name just the same.
            if (::linkat(dir.get(), parts.back().c_str(), dir.get(), target.c_str(), 0) == 0) {
                ::unlinkat(dir.get(), parts.back().c_str(), 0);
                return path.parent_path() / target;
            }
            if (errno == EEXIST) continue;
        }
        // Other errors would recur under any target name. errno still holds the cause for the
        // message below.
        break;
#endif
    }
    if (error) *error = "cannot move " + path.string() + " aside: " + Cause(errno);
    return {};
}

// Returns a descriptor the caller must close, or -1. The file is made when missing, but its parent
// folders are not.
int FolderFile::OpenInPlace(const fs::path& folder, const fs::path& name, std::string* error) {
    if (error) error->clear();
    const fs::path path = folder / name;
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot open " + path.string() + ": " + why;
        return -1;
    };
    std::vector<std::string> parts;
    if (!Parts(name, parts)) return fail("not a name inside the folder");
    const Fd dir = OpenParent(folder, parts, false);
    if (!dir.ok()) return fail(OpenCause(errno));
    constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Exclusive creation first tells a new file from an existing one: only a new file has its mode
    // set, and an existing one is reopened as it is.
    Fd fd(::openat(dir.get(), parts.back().c_str(), kFlags | O_CREAT | O_EXCL, kFileMode));
    if (fd.ok()) {
        ::fchmod(fd.get(), kFileMode);
    } else if (errno == EEXIST) {
        fd = Fd(::openat(dir.get(), parts.back().c_str(), kFlags));
    }
    if (!fd.ok()) return fail(OpenCause(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(Cause(errno));
    if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    if (st.st_nlink != 1) return fail("it has other names (a hard link), and writing it would change them too");
    // Without Release the descriptor would be closed on return.
    return fd.Release();
}

bool FolderFile::MakeFolder(const fs::path& folder, std::string* error) {
    if (error) error->clear();
    if (folder.empty()) return true;
    // The missing levels, outermost first.
    std::vector<fs::path> missing;
    std::error_code ec;
    // If only /h exists, "/h/a/b" collects "/h/a/b" and "/h/a" and stops at /h. A relative path
    // ends at an empty parent.
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        // Follows links, so a link to a folder is accepted as a level. The error code overload
        // does not throw.
        const fs::file_status s = fs::status(p, ec);
        if (fs::exists(s)) {
            if (!fs::is_directory(s)) {
                if (error)
                    *error = "cannot make the folder " + folder.string() + ": " + p.string() + " is not a folder";
                return false;
            }
            break;
        }
        missing.push_back(p);
        // The root is its own parent, which would otherwise loop for ever.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), kFolderMode) != 0) {
            // Another process may have made it, or "a/b/" listed the same folder twice, its parent
            // path being "a/b". Its mode is left alone.
            if (errno == EEXIST) continue;
            if (error) *error = "cannot make the folder " + it->string() + ": " + Cause(errno);
            return false;
        }
        // The umask may have taken bits away; the folder is the player's alone, neither more nor less.
        ::chmod(it->c_str(), kFolderMode);
    }
    return true;
}

}  // namespace engine
