/*
 * Keeps the registered prefabs and texts in one shared state, finds the data folder, and builds
 * instances from prefabs. A text request tries the registered texts first and then a .txt file
 * under the data folder. The Try calls report a missing path with null or an empty optional, and
 * the Load calls built on them turn that into a ResourceError. Every Instantiate goes through
 * Build, then places the root it returns.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/FileText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// The std::less<> maps can be searched with a string_view without making a string. Map nodes stay
// put, so a Prefab pointer handed out holds while others are registered, until Clear.
struct State {
    std::string dataDir = "data";
    std::map<std::string, Prefab, std::less<>> prefabs;
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::function<void()>> clearers;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Resources::SetDataDir(std::string dir) { S().dataDir = std::move(dir); }
const std::string& Resources::dataDir() { return S().dataDir; }

std::string Resources::FindDataDir(const std::string& executablePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // argv[0] may be a bare name found on PATH, or a link to the program.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(fs::path(executablePath), ec);
    fs::path dir = exe.parent_path();
    // A folder counts as the data folder only if it holds a Chart folder, so an unrelated "data"
    // is passed over.
    if (const fs::path installed = (dir / LOGLARK_INSTALLED_DATA).lexically_normal();
        fs::is_directory(installed / "Chart", ec))
        return installed.string();
    // A build puts the executable a few folders below the source tree, or below a build folder
    // holding a link to it.
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (fs::is_directory(dir / "data" / "Chart", ec)) return (dir / "data").string();
        // The root is its own parent, so going on would only test it again.
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return "data";
}

void Resources::RegisterPrefab(std::string path, std::function<GameObject*()> build) {
    // The path is copied here because the next line moves it into the key. Registering a path
    // again replaces its prefab.
    Prefab p{path, std::move(build)};
    S().prefabs[std::move(path)] = std::move(p);
}

const Prefab* Resources::TryLoadPrefab(std::string_view path) {
    auto& m = S().prefabs;
    auto it = m.find(path);
    return it == m.end() ? nullptr : &it->second;
}

const Prefab& Resources::LoadPrefab(std::string_view path) {
    if (const Prefab* p = TryLoadPrefab(path)) return *p;
    throw ResourceError("missing prefab \"" + std::string(path) + "\"");
}

void Resources::RegisterText(std::string path, std::string text) { S().texts[std::move(path)] = std::move(text); }

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    auto& texts = S().texts;
    if (auto it = texts.find(path); it != texts.end()) return it->second;
    // Paths are the game's own constants; still, never read outside the data folder.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    std::string text;
    if (FileText::Read(S().dataDir + "/" + std::string(path) + ".txt", text) == FileText::Status::CannotOpen)
        return std::nullopt;
    // Removes a leading UTF-8 byte-order mark, which would otherwise become part of the first
    // line.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

std::string Resources::LoadText(std::string_view path) {
    if (auto t = TryLoadText(path)) return std::move(*t);
    throw ResourceError("missing text resource \"" + std::string(path) + "\" (looked in " + S().dataDir + ")");
}

void Resources::AddClearer(std::function<void()> clear) { S().clearers.push_back(std::move(clear)); }

// The data folder and the list of clearers stay. Each typed store adds its clearer only once per
// process, so dropping the list would leave later registrations out of reach of the next Clear.
void Resources::Clear() {
    S().prefabs.clear();
    S().texts.clear();
    for (auto& c : S().clearers) c();
}

namespace {
GameObject* Build(const Prefab& prefab) {
    if (!prefab.build) throw ResourceError("prefab \"" + prefab.path + "\" has no builder");
    GameObject* root = prefab.build();
    if (!root) throw ResourceError("prefab \"" + prefab.path + "\" built nothing");
    return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab) {
    BuildScope scope;
    return Build(prefab);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    BuildScope scope;
    GameObject* root = Build(prefab);
    if (parent) root->transform()->SetParent(parent, false);
    return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    BuildScope scope;
    GameObject* root = Build(prefab);
    Transform* t = root->transform();
    // Parenting comes first because it keeps the local placement. With a parent at x = 10 and a
    // wanted world x of 3, placing first and parenting after would end at 13.
    if (parent) t->SetParent(parent, false);
    t->SetPosition(position);
    t->SetRotation(rotation);
    return root;
}

}  // namespace engine
