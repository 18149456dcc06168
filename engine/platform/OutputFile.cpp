/*
 * Writes one output file through two descriptors, the file's and its folder's. Create opens them
 * and settles the mode: with a folder descriptor the bytes go to a partial file that Commit
 * renames, and with -1 in its place they go straight to a stream. Write, Commit and Discard share
 * mError, where the first failure stays and stops later writes and the rename. Commit or Discard
 * ends the use, and the destructor calls Discard.
 */
#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/PosixFile.h"

namespace engine {

namespace {
using posixfile::Cause;
using posixfile::Fd;
}  // namespace

std::filesystem::path OutputFile::PartialPath(const std::filesystem::path& file) {
    std::filesystem::path partial = file;
    partial += ".partial";
    return partial;
}

std::unique_ptr<OutputFile> OutputFile::Create(const std::filesystem::path& file, std::string& error,
                                               std::string_view what) {
    std::string label = "cannot write " + (what.empty() ? std::string() : std::string(what) + " ") + file.string();
    auto fail = [&](const std::string& why) -> std::unique_ptr<OutputFile> {
        error = label + ": " + why;
        return nullptr;
    };
    const std::string name = file.filename().string();
    if (name.empty() || name == "." || name == "..") return fail("not a file name");
    const std::filesystem::path parent = file.parent_path();
    // The folder stays open so that the create, the rename and the unlink act in the same folder,
    // even if the working directory changes meanwhile. A bare name such as "run.trace" has an
    // empty parent, hence ".".
    Fd folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok()) return fail(Cause(errno));
    // Said now rather than after the whole run: a folder cannot be replaced by a file.
    struct stat st {};
    // Flags of 0 follow links, so a link to a device counts as a stream. A link to a regular file
    // takes the partial path, and the rename then replaces the link itself.
    const bool exists = ::fstatat(folder.get(), name.c_str(), &st, 0) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (exists && !S_ISREG(st.st_mode)) {
        // A stream the caller named (/dev/stdout, a pipe, a console device): written as it
        // comes, there being no file to put in place.
        Fd stream(::openat(folder.get(), name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!stream.ok()) return fail(Cause(errno));
        const int fd = stream.Release();
        return std::unique_ptr<OutputFile>(new OutputFile(file, std::move(label), -1, fd, {}, name));
    }
    const std::string partial = name + ".partial";
    Fd fd(posixfile::CreateFresh(folder.get(), partial, 0644));
    if (!fd.ok()) return fail(Cause(errno));
    const int folderFd = folder.Release();
    const int fileFd = fd.Release();
    return std::unique_ptr<OutputFile>(new OutputFile(file, std::move(label), folderFd, fileFd, partial, name));
}

OutputFile::OutputFile(std::filesystem::path path, std::string label, int folder, int fd, std::string partialName,
                       std::string name)
    : mPath(std::move(path)),
      mLabel(std::move(label)),
      mFolder(folder),
      mFd(fd),
      mPartialName(std::move(partialName)),
      mName(std::move(name)) {}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Fail(int err) {
    // The first cause is kept, as later errors may only follow from it.
    if (mError.empty()) mError = mLabel + ": " + Cause(err);
}

bool OutputFile::Write(std::string_view bytes) {
    if (mFd < 0 || failed()) return false;
    int err = 0;
    if (!posixfile::WriteAll(mFd, bytes, err)) Fail(err);
    return !failed();
}

bool OutputFile::Commit(std::string& error) {
    if (mFd < 0) {
        error = mError.empty() ? mLabel + ": already closed" : mError;
        return false;
    }
    if (mFolder < 0) {
        // A stream: nothing to sync or rename.
        if (::close(mFd) != 0 && !failed()) Fail(errno);
        mFd = -1;
        error = mError;
        return !failed();
    }
    // The sync comes before the rename, or a crash could leave the final name on data that never
    // reached the disk.
    if (!failed() && ::fsync(mFd) != 0) Fail(errno);
    if (::close(mFd) != 0 && !failed()) Fail(errno);
    mFd = -1;
    if (!failed() && ::renameat(mFolder, mPartialName.c_str(), mFolder, mName.c_str()) != 0) Fail(errno);
    if (failed()) {
        ::unlinkat(mFolder, mPartialName.c_str(), 0);
    } else {
        ::fsync(mFolder);
    }
    ::close(mFolder);
    // With both descriptors at -1, the Discard in the destructor finds nothing to close or remove.
    mFolder = -1;
    error = mError;
    return !failed();
}

void OutputFile::Discard() {
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
        // A stream has no partial file, so it is only closed.
        if (mFolder >= 0) ::unlinkat(mFolder, mPartialName.c_str(), 0);
    }
    if (mFolder >= 0) ::close(mFolder);
    mFolder = -1;
}

}  // namespace engine
