#pragma once
// The few descriptor-level steps FolderFile and OutputFile share.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace engine::posixfile {

// Closes a descriptor when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : mFd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : mFd(o.mFd) { o.mFd = -1; }
    Fd& operator=(Fd&& o) noexcept;
    int get() const { return mFd; }
    bool ok() const { return mFd >= 0; }
    int Release();
    void Reset();

private:
    int mFd;
};

std::string Cause(int err);
// Every byte, retrying short writes and interruptions; false with `err` set.
bool WriteAll(int fd, std::string_view bytes, int& err);
// Creates `name` in the folder `dir` for writing, afresh: a leftover of a killed write, or a
// link put there, is removed first (removing a link never touches what it points to). -1 with
// errno set on failure.
int CreateFresh(int dir, const std::string& name, mode_t mode);

}  // namespace engine::posixfile
