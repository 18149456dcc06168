#pragma once
// FolderFile: the files of the player's folder (settings, service state, scheduled notices, the
// store's lock), which anyone may have put there: a link to another file, a FIFO, a device, a
// file of gigabytes.
//
//   std::string why;
//   auto text = FolderFile::Read(folder, "game-service/player.txt", FolderFile::kStateMaxBytes, &why);
//   if (!FolderFile::Write(folder, "notifications.txt", text, &why)) Log::Warning(why);
//
// `folder` is taken as given (a --data-dir that is a link is the player's choice); `name` is a
// path inside it, and each of its parts is opened relative to the one before without following
// a link. Only a regular file is read, and only up to a cap: more is an error naming the file.
// Nothing is opened in a way that can block (a FIFO is refused, not waited on).
//
// A write goes to "<name>.tmp" (created afresh, never through a link), is synced to the disk
// (when `sync`), then renamed over <name>: a reader, a crash or a full disk sees the old text or
// the new one, never a part, and a link at either name is replaced, never followed. Folders the
// helper makes are 0700 and files 0600 whatever the umask.
//
// Any thread may call these; they touch nothing shared.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FolderFile {
public:
    // Hand-written settings (ads.txt, game-service.txt, installed-apps.txt).
    static constexpr std::size_t kSettingsMaxBytes = std::size_t{1} << 20;
    // What the game keeps for itself (the service's state, the notices): far below this.
    static constexpr std::size_t kStateMaxBytes = std::size_t{4} << 20;

    // The file's bytes; nullopt when there is no such file (error left empty) or when it cannot
    // be read: a link, not a regular file, larger than `maxBytes`, an I/O error (error says
    // why, naming the file).
    static std::optional<std::string> Read(const std::filesystem::path& folder, const std::filesystem::path& name,
                                           std::size_t maxBytes, std::string* error);
    // The same for a file named by its whole path: its own folder is `folder`.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes, std::string* error);

    // Makes the folder and the folders of `name` when missing. False, with `error` naming the
    // file and the cause, when the text could not be put in place; the old file is then
    // unchanged.
    static bool Write(const std::filesystem::path& folder, const std::filesystem::path& name, std::string_view text,
                      std::string* error, bool sync = true);
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string* error, bool sync = true);

    // Renames <name> to "<name>.damaged-<UTC time>" (never over another file), for a file that
    // cannot be used and would otherwise be written over. The new path, or empty with `error`.
    static std::filesystem::path SetAside(const std::filesystem::path& folder, const std::filesystem::path& name,
                                          std::string* error);
    // The name SetAside and a kept copy get now: "<name>.damaged-<UTC time>".
    static std::filesystem::path DamagedName(const std::filesystem::path& name);

    // Opens (creating it 0600 when missing) a file that is written in place, as a lock file is:
    // it must be a regular file with no other name (a hard link would let the writes land in
    // another file). The descriptor, or -1 with `error`.
    static int OpenInPlace(const std::filesystem::path& folder, const std::filesystem::path& name, std::string* error);

    // Makes `folder` and its missing parents, each 0700. False with `error` when it cannot be
    // made or is not a folder.
    static bool MakeFolder(const std::filesystem::path& folder, std::string* error);
};

}  // namespace engine
