#pragma once
// OutputFile: a file the program writes while it runs (a trace, a recording, a picture), put in
// place whole.
//
//   std::string why;
//   auto out = OutputFile::Create("run.trace", why);   // null when it cannot be written
//   out->Write("12\tcoins\tvalue=3\n");                // straight to the disk, no buffer here
//   if (!out->Commit(why)) fail(why);                  // synced, then renamed over run.trace
//
// The bytes go to "<file>.partial" as they come, so a program killed on the way leaves what it
// wrote there. Commit syncs that file and renames it over <file>; a write that failed on the way
// (a full disk) makes Commit remove the partial file instead and report the error, so <file> is
// never half written: it is the old one or the whole new one. Dropping the object without Commit
// removes the partial file and leaves <file> as it was. The partial file is created afresh; a
// link at its name is replaced, never followed.
//
// A <file> that is already there and is not a regular file (/dev/stdout, a pipe, a console
// device) is a stream: the bytes go to it as they come, and Commit only closes it.
//
// One thread at a time.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
public:
    // Null with `error` when the partial file cannot be made. Errors read "cannot write <what>
    // <file>: <cause>" ("cannot write the trace run.trace: No space left on device").
    static std::unique_ptr<OutputFile> Create(const std::filesystem::path& file, std::string& error,
                                              std::string_view what = {});
    static std::filesystem::path PartialPath(const std::filesystem::path& file);

    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False once any write has failed (later writes are skipped: the file will not be used).
    bool Write(std::string_view bytes);
    bool failed() const { return !mError.empty(); }
    // The first failure; empty while all went well.
    const std::string& error() const { return mError; }

    // Puts the file in place; false with `error` (and nothing in place) when any write, the sync
    // or the rename failed. Once only.
    bool Commit(std::string& error);
    // Removes the partial file; <file> stays as it was.
    void Discard();

    const std::filesystem::path& path() const { return mPath; }

private:
    OutputFile(std::filesystem::path path, std::string label, int folder, int fd, std::string partialName,
               std::string name);
    void Fail(int err);

    std::filesystem::path mPath;
    std::string mLabel;  // "cannot write <what> <file>"
    int mFolder = -1;
    int mFd = -1;
    std::string mPartialName;
    std::string mName;
    std::string mError;
};

}  // namespace engine
