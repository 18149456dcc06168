#pragma once
// --export-icons DIR: the home-screen icons the game paints (content/ui/AppIcon) as PNG files in
// DIR, with icons.json naming each file, its size and its purpose, and the title screen's colours,
// for a web app's manifest (tools/web.sh) or a phone build's launcher.

#include <filesystem>
#include <iosfwd>

namespace loglark_app {

// The number of files written; std::runtime_error naming the file that could not be.
int ExportIcons(const std::filesystem::path& dir, std::ostream& log);

}  // namespace loglark_app
