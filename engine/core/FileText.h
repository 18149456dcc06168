#pragma once
// FileText: the whole of a file named by its path, as its bytes (no newline translation), for
// files the program is pointed at (a replay, an input script, a data table). The player's own
// folder has FolderFile, which also refuses links and caps the size.
//
//   std::string text;
//   if (FileText::Read(path, text) != FileText::Status::Read) ...

#include <filesystem>
#include <string>

namespace engine {

class FileText {
public:
    enum class Status {
        Read,        // `text` holds the file
        CannotOpen,  // no such file, or not ours to read
        CannotRead,  // opened, but reading failed part way: `text` holds what was read
    };
    static Status Read(const std::filesystem::path& file, std::string& text);
};

}  // namespace engine
