#include "engine/platform/InstalledApps.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

std::mutex gMutex;
std::filesystem::path gFile;
// What the list was made from: the file is read on every question (it is small and asked
// about rarely), and parsed again only when its text differs.
bool gLoaded = false;
std::filesystem::path gLoadedPath;
std::optional<std::string> gLoadedText;  // nullopt: there was no readable file
std::set<std::string, std::less<>> gInstalled;

std::filesystem::path FileNow() {
    if (!gFile.empty()) return gFile;
    try {
        return DataFolder::Current() / InstalledApps::kFileName;
    } catch (const std::exception&) {
        return {};  // no data folder: nothing can be installed
    }
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\f\v");
    return s.substr(first, last - first + 1);
}

void Parse(const std::filesystem::path& path, std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (!AddressOpener::IsPackageId(line)) {
            Log::Warning(path.string() + ":" + std::to_string(number) + ": \"" + std::string(line) +
                         "\" is not a package id; line ignored");
            continue;
        }
        gInstalled.emplace(line);
    }
}

void Refresh() {
    const std::filesystem::path path = FileNow();
    std::optional<std::string> text;
    std::error_code ec;
    const bool exists = !path.empty() && std::filesystem::exists(path, ec);
    if (exists) {
        std::ifstream in(path, std::ios::binary);
        if (in && !std::filesystem::is_directory(path, ec))
            text.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (gLoaded && path == gLoadedPath && text == gLoadedText) return;
    gLoaded = true;
    gLoadedPath = path;
    gLoadedText = text;
    gInstalled.clear();
    if (exists && !text) Log::Warning(path.string() + ": cannot be read; no other app counts as installed");
    if (text) Parse(path, *text);
}

}  // namespace

bool InstalledApps::IsInstalled(std::string_view packageId) {
    std::lock_guard lock(gMutex);
    Refresh();
    return gInstalled.find(packageId) != gInstalled.end();
}

std::vector<std::string> InstalledApps::List() {
    std::lock_guard lock(gMutex);
    Refresh();
    return {gInstalled.begin(), gInstalled.end()};
}

void InstalledApps::SetListFile(std::filesystem::path file) {
    std::lock_guard lock(gMutex);
    gFile = std::move(file);
    gLoaded = false;
}

std::filesystem::path InstalledApps::listFile() {
    std::lock_guard lock(gMutex);
    return FileNow();
}

void InstalledApps::Reset() {
    std::lock_guard lock(gMutex);
    gFile.clear();
    gLoaded = false;
    gLoadedPath.clear();
    gLoadedText.reset();
    gInstalled.clear();
}

}  // namespace engine
