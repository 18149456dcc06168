#pragma once
// Failing I/O for the preference store, as a full disk, a read-only log or a bad medium would
// make it. SQLite's unix VFS lets a program swap the system calls it makes; these swap in ones
// that fail, so only SQLite's files (the store's) are affected and no root or mount is needed.
//
//   io_faults::Scope full(io_faults::Plan::DiskFull(0));   // no room for any file to grow
//   EXPECT_FALSE(PlayerPrefs::SetInt("coins", 5));
//
// The real program gets the same through the preload library (LD_PRELOAD=libloglark_io_faults.so)
// and LOGLARK_TEST_IO_FAULT: "readonly-wal", "no-writes", or "full=<bytes of room>".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace io_faults {

struct Plan {
    enum class Mode { None, ReadOnlyLog, DiskFull, NoWrites, FailCalls, WritesUntil };
    Mode mode = Mode::None;
    // DiskFull: the bytes files may still grow by; what a truncation or a removal frees counts.
    std::int64_t room = 0;
    // FailCalls: one entry a call (open, read, write, truncate, in the order SQLite makes them):
    // bit 0 fails it, bit 1 picks the error (ENOSPC, or EACCES for an open; else EIO).
    std::vector<std::uint8_t> calls;
    // WritesUntil: the writes and truncations still to reach the disk.
    std::int64_t writes = 0;

    static Plan ReadOnlyLog() { return {Mode::ReadOnlyLog, 0, {}, 0}; }
    static Plan DiskFull(std::int64_t room) { return {Mode::DiskFull, room, {}, 0}; }
    // Every write and truncation fails with EIO: a medium gone bad under an open store.
    static Plan NoWrites() { return {Mode::NoWrites, 0, {}, 0}; }
    static Plan FailCalls(std::vector<std::uint8_t> calls) { return {Mode::FailCalls, 0, std::move(calls), 0}; }
    // The first `writes` writes and truncations reach the disk and every later one fails (EIO):
    // the files as a kill at that moment leaves them, for a process that exits without closing.
    static Plan WritesUntil(std::int64_t writes) { return {Mode::WritesUntil, 0, {}, writes}; }
};

// From LOGLARK_TEST_IO_FAULT; nullopt when unset. Throws std::invalid_argument on a bad value.
std::optional<Plan> FromEnvironment();

// Until Clear (or another Install).
void Install(const Plan& plan);
void Clear();
// How many calls have failed since Install.
std::size_t failures();

class Scope {
public:
    explicit Scope(const Plan& plan) { Install(plan); }
    ~Scope() { Clear(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

}  // namespace io_faults
