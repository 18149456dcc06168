#pragma once
// Resources by path: prefabs (registered builders of object trees), text assets (files under
// the data folder) and anything else a module registers (clips, meshes, textures).
//
// A missing path is a ResourceError that names it; TryLoad… gives null instead.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A template of an object tree: its builder makes the tree and returns the root.
struct Prefab {
    std::string path;
    std::function<GameObject*()> build;
};

class Resources {
public:
    // Where text assets are read from: "Chart/chart_item" is <dir>/Chart/chart_item.txt.
    static void SetDataDir(std::string dir);
    static const std::string& dataDir();
    // The data folder of an install (share/loglark/data beside the executable's bin/), else one
    // next to the executable or in the folders above it (a build's), else "data". The
    // executable is the running program's own file; `executablePath` (argv[0]) only where the
    // system cannot say.
    static std::string FindDataDir(const std::string& executablePath);

    static void RegisterPrefab(std::string path, std::function<GameObject*()> build);
    static const Prefab& LoadPrefab(std::string_view path);
    static const Prefab* TryLoadPrefab(std::string_view path);

    // The text of a text asset; a file with a byte-order mark has it removed.
    static std::string LoadText(std::string_view path);
    static std::optional<std::string> TryLoadText(std::string_view path);
    // Registers text in memory under a path; it takes precedence over files (tests, tools).
    static void RegisterText(std::string path, std::string text);

    // Typed assets that other modules register (clips, textures ...), made lazily on first load.
    template <class T>
    static void Register(std::string path, std::function<std::shared_ptr<T>()> make) {
        Store<T>()[std::move(path)] = Entry<T>{std::move(make), nullptr};
    }
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view path) {
        auto& m = Store<T>();
        auto it = m.find(std::string(path));
        if (it == m.end()) return nullptr;
        if (!it->second.value && it->second.make) it->second.value = it->second.make();
        return it->second.value;
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        auto v = TryLoad<T>(path);
        if (!v) throw ResourceError("missing resource \"" + std::string(path) + "\"");
        return v;
    }
    template <class T>
    static bool Has(std::string_view path) {
        return Store<T>().count(std::string(path)) > 0;
    }

    // Forgets every registration (tests).
    static void Clear();

private:
    template <class T>
    struct Entry {
        std::function<std::shared_ptr<T>()> make;
        std::shared_ptr<T> value;
    };
    template <class T>
    static std::map<std::string, Entry<T>, std::less<>>& Store() {
        static std::map<std::string, Entry<T>, std::less<>> store;
        static const bool registered = (AddClearer([] { store.clear(); }), true);
        (void)registered;
        return store;
    }
    static void AddClearer(std::function<void()> clear);
};

// Makes an instance of a prefab: at the root, under a parent (keeping the prefab's local
// placement), or at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab);
GameObject* Instantiate(const Prefab& prefab, Transform* parent);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
