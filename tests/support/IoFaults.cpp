/*
 * Stands between SQLite's unix VFS and the system: seven of its calls are replaced by wrappers
 * that fail as the current plan says or pass on to the call SQLite used before. Install stores a
 * copy of the plan and swaps the wrappers in; Clear swaps them out. Opens, reads, writes and
 * truncations ask the plan before they call through, while a removal only gives room back. The
 * plan is used up as it goes, so the wrappers, Install and Clear share one lock.
 */
#include "tests/support/IoFaults.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace io_faults {

namespace {

using OpenFn = int (*)(const char*, int, int);
using ReadFn = ssize_t (*)(int, void*, size_t);
using PreadFn = ssize_t (*)(int, void*, size_t, off_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using TruncateFn = int (*)(int, off_t);
using UnlinkFn = int (*)(const char*);

std::recursive_mutex gMutex;
Plan gPlan;
std::size_t gCall = 0;
std::size_t gFailures = 0;

sqlite3_vfs* Vfs() {
    sqlite3_initialize();
    return sqlite3_vfs_find(nullptr);
}

struct Entry {
    const char* name;
    sqlite3_syscall_ptr fn;
};

// SQLite's own calls, read once before the first swap: the VFS hands back the call in use,
// which is ours from then on.
const std::vector<Entry>& Defaults() {
    static const std::vector<Entry> table = [] {
        std::vector<Entry> t;
        sqlite3_vfs* vfs = Vfs();
        for (const char* n : {"open", "read", "pread64", "write", "pwrite64", "ftruncate", "unlink"})
            t.push_back({n, vfs->xGetSystemCall(vfs, n)});
        return t;
    }();
    return table;
}

template <class Fn>
Fn Real(const char* name) {
    for (const Entry& e : Defaults())
        if (std::strcmp(e.name, name) == 0) return reinterpret_cast<Fn>(e.fn);
    std::abort();
}

// FailCalls: whether this call fails, and with which error.
bool Planned(int& err, int wanted, bool isWrite = false) {
    if (gPlan.mode == Plan::Mode::NoWrites && isWrite) {
        err = EIO;
        return true;
    }
    if (gPlan.mode == Plan::Mode::WritesUntil && isWrite) {
        // With writes = 2 the first two writes or truncations pass and bring the count to 0; from
        // the third on each fails. Reads and opens do not count.
        if (gPlan.writes > 0) {
            --gPlan.writes;
            return false;
        }
        err = EIO;
        return true;
    }
    if (gPlan.mode != Plan::Mode::FailCalls) return false;
    // The position moves on for passing calls too. With calls {0, 1, 3} the first call passes, the
    // second fails with EIO, the third with `wanted`, and later ones pass because the list has run
    // out.
    const std::size_t n = gCall++;
    if (n >= gPlan.calls.size() || !(gPlan.calls[n] & 1)) return false;
    err = (gPlan.calls[n] & 2) ? wanted : EIO;
    return true;
}

// SQLite learns the reason from errno, so it is set last, just before the -1 that a failed system
// call returns.
template <class T>
T Failing(int err) {
    ++gFailures;
    errno = err;
    return static_cast<T>(-1);
}

off_t SizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

// DiskFull: a write that grows its file past the room left fails; the room shrinks as it grows.
bool Grows(int fd, off_t end) {
    // Only growth costs room, so overwriting inside the file works even with room 0. With room 100
    // and a file of 4096 bytes, a write ending at 4176 passes and leaves 20; one then ending at
    // 4200 needs 24 and is refused, with the 20 kept.
    if (gPlan.mode != Plan::Mode::DiskFull) return false;
    const off_t size = SizeOf(fd);
    if (end <= size) return false;
    if (end - size > gPlan.room) return true;
    gPlan.room -= end - size;
    return false;
}

int FaultyOpen(const char* path, int flags, int mode) {
    std::lock_guard lock(gMutex);
    int err = 0;
    // Only an open that could write to the log is refused; a read-only open of the same file goes
    // through, as do the other files.
    if (gPlan.mode == Plan::Mode::ReadOnlyLog && (flags & O_ACCMODE) != O_RDONLY) {
        const std::string_view p(path);
        if (p.size() > 4 && p.substr(p.size() - 4) == "-wal") return Failing<int>(EACCES);
    }
    if (Planned(err, EACCES)) return Failing<int>(err);
    return Real<OpenFn>("open")(path, flags, mode);
}

ssize_t FaultyRead(int fd, void* buf, size_t n) {
    std::lock_guard lock(gMutex);
    int err = 0;
    if (Planned(err, EIO)) return Failing<ssize_t>(err);
    return Real<ReadFn>("read")(fd, buf, n);
}

ssize_t FaultyPread(int fd, void* buf, size_t n, off_t at) {
    std::lock_guard lock(gMutex);
    int err = 0;
    if (Planned(err, EIO)) return Failing<ssize_t>(err);
    return Real<PreadFn>("pread64")(fd, buf, n, at);
}

ssize_t FaultyWrite(int fd, const void* buf, size_t n) {
    std::lock_guard lock(gMutex);
    int err = 0;
    if (Planned(err, ENOSPC, true)) return Failing<ssize_t>(err);
    // A plain write carries no offset, so its end is worked out from the descriptor's current
    // position.
    if (Grows(fd, ::lseek(fd, 0, SEEK_CUR) + static_cast<off_t>(n))) return Failing<ssize_t>(ENOSPC);
    return Real<WriteFn>("write")(fd, buf, n);
}

ssize_t FaultyPwrite(int fd, const void* buf, size_t n, off_t at) {
    std::lock_guard lock(gMutex);
    int err = 0;
    if (Planned(err, ENOSPC, true)) return Failing<ssize_t>(err);
    if (Grows(fd, at + static_cast<off_t>(n))) return Failing<ssize_t>(ENOSPC);
    return Real<PwriteFn>("pwrite64")(fd, buf, n, at);
}

int FaultyTruncate(int fd, off_t length) {
    std::lock_guard lock(gMutex);
    int err = 0;
    if (Planned(err, ENOSPC, true)) return Failing<int>(err);
    if (Grows(fd, length)) return Failing<int>(ENOSPC);
    // The old size must be read before the call, since afterwards it is gone. Lengthening has
    // already paid in Grows; shortening gives its bytes back, and only once the real call has
    // succeeded.
    const off_t before = SizeOf(fd);
    const int rc = Real<TruncateFn>("ftruncate")(fd, length);
    if (rc == 0 && gPlan.mode == Plan::Mode::DiskFull && length < before) gPlan.room += before - length;
    return rc;
}

int FaultyUnlink(const char* path) {
    std::lock_guard lock(gMutex);
    // The size is taken while the name still exists. No plan makes a removal fail, and removals do
    // not advance the FailCalls position.
    struct stat st {};
    const bool sized = ::lstat(path, &st) == 0;
    const int rc = Real<UnlinkFn>("unlink")(path);
    if (rc == 0 && sized && gPlan.mode == Plan::Mode::DiskFull) gPlan.room += st.st_size;
    return rc;
}

void Swap(bool on) {
    sqlite3_vfs* vfs = Vfs();
    Defaults();  // read before anything is swapped
    const struct {
        const char* name;
        sqlite3_syscall_ptr fn;
    } calls[] = {
        {"open", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyOpen)},
        {"read", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyRead)},
        {"pread64", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyPread)},
        {"write", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyWrite)},
        {"pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyPwrite)},
        {"ftruncate", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyTruncate)},
        {"unlink", reinterpret_cast<sqlite3_syscall_ptr>(&FaultyUnlink)},
    };
    // A null pointer makes SQLite put its own default call back, so switching off needs no saved
    // pointer.
    for (const auto& c : calls) vfs->xSetSystemCall(vfs, c.name, on ? c.fn : nullptr);
}

}  // namespace

std::optional<Plan> FromEnvironment() {
    const char* v = std::getenv("LOGLARK_TEST_IO_FAULT");
    if (!v || !*v) return std::nullopt;
    const std::string_view s(v);
    if (s == "readonly-wal") return Plan::ReadOnlyLog();
    if (s == "no-writes") return Plan::NoWrites();
    if (s.substr(0, 5) == "full=") {
        // The whole rest must be a number: "full=4096" gives 4096 bytes of room, while "full=4k"
        // stops at the k and throws, as does a negative count.
        char* end = nullptr;
        const long long room = std::strtoll(v + 5, &end, 10);
        if (end && *end == '\0' && room >= 0) return Plan::DiskFull(room);
    }
    throw std::invalid_argument("LOGLARK_TEST_IO_FAULT wants readonly-wal, no-writes or full=<bytes>, not \"" +
                                std::string(s) + "\"");
}

void Install(const Plan& plan) {
    std::lock_guard lock(gMutex);
    gPlan = plan;
    gCall = 0;
    gFailures = 0;
    Swap(true);
}

// The failure count is left alone, so a test can still read it after the faults are off; the next
// Install sets it to 0.
void Clear() {
    std::lock_guard lock(gMutex);
    Swap(false);
    gPlan = Plan{};
}

std::size_t failures() {
    std::lock_guard lock(gMutex);
    return gFailures;
}

}  // namespace io_faults
