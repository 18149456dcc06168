#pragma once
// Scenes are named builders. LoadScene takes effect at the end of the frame: every object
// that is not kept across loads is destroyed, then the new scene is built.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Scene {
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

// The progress of a scene load; isDone once the new scene is built.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

class SceneManager {
public:
    static void RegisterScene(std::string name, std::function<void()> build);
    static bool HasScene(std::string_view name);

    // An unknown name is an error naming it (thrown at once, nothing is unloaded).
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene GetActiveScene();

    // Called after each scene is built, with its name.
    static void AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    // Called before each scene is built, once the one before is gone, with its name.
    static void AddSceneBuildingListener(std::function<void(const std::string&)> listener);

    // Carries out a requested load. Called by the frame loop after end-of-frame destruction.
    static void ProcessPendingLoad();
    static bool loadPending();
    // Forgets the scenes and the active one (tests).
    static void Clear();
};

}  // namespace engine
