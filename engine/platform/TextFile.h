#pragma once
// Small text files of the data folder (service state, scheduled notices): read whole, and
// written all or nothing.
//
//   std::string why;
//   if (!TextFile::WriteAtomically(path, text, &why)) Log::Warning(why);
//
// A write goes to a temporary file beside the target, is flushed to the disk (when `sync`),
// then renamed over the target, so a reader, a crash or a full disk sees the old text or the
// new one, never a part. Any thread may call these; they touch nothing shared.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextFile {
public:
    // The file's bytes; nullopt when there is no such file (error left empty) or when it cannot
    // be read (error says why, naming the file).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error);

    // Makes the folder when missing. False, with `error` naming the file and the cause (no
    // space, no permission ...), when the text could not be put in place; the old file is then
    // unchanged.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text, std::string* error,
                                bool sync = true);

    // A copy of `path` beside it as "<name>.damaged-<UTC time>", kept before a damaged file is
    // written over. The copy's path, or empty when it could not be made.
    static std::filesystem::path KeepDamagedCopy(const std::filesystem::path& path, std::string* error);
};

}  // namespace engine
