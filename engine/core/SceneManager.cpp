/*
 * Keeps a table of named build functions and replaces one scene by another in two steps. A request
 * only checks and stores a name; ProcessPendingLoad later destroys the old objects, runs the
 * builder and then tells the listeners. The functions share one static state, so a second request
 * before the swap overwrites the first, and the operations handed out for both finish with the one
 * load.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct State {
    std::map<std::string, std::function<void()>, std::less<>> scenes;
    std::string active;
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> ops;
    std::vector<std::function<void(const std::string&)>> listeners;
    std::vector<std::function<void(const std::string&)>> building;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, std::function<void()> build) {
    S().scenes[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) { return S().scenes.count(name) > 0; }

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) throw ResourceError("unknown scene \"" + std::string(name) + "\"");
    S().pending = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    LoadScene(name);
    auto op = std::make_shared<AsyncOperation>();
    S().ops.push_back(op);
    return op;
}

Scene SceneManager::GetActiveScene() { return Scene{S().active}; }

void SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::AddSceneBuildingListener(std::function<void(const std::string&)> listener) {
    S().building.push_back(std::move(listener));
}

bool SceneManager::loadPending() { return !S().pending.empty(); }

void SceneManager::ProcessPendingLoad() {
    State& s = S();
    if (s.pending.empty()) return;
    // Taken and cleared before any hook runs, so that a LoadScene called by a builder or listener
    // stays pending for the next call.
    const std::string name = std::move(s.pending);
    s.pending.clear();
    for (auto& op : s.ops) op->progress = 0.5f;
    Log::Info("loading scene " + name);
    World::DestroySceneObjects();
    World::EndFrame();  // free the old scene before the new one is made
    // Set ahead of the building listeners and the builder, which therefore already get the new
    // name from GetActiveScene.
    s.active = name;
    for (auto& l : s.building) l(name);
    {
        BuildScope scope;
        s.scenes.at(name)();
    }
    auto ops = std::move(s.ops);
    s.ops.clear();
    for (auto& op : ops) {
        op->progress = 1.0f;
        op->isDone = true;
    }
    for (auto& l : s.listeners) l(name);
}

// Leaves built objects in the world, and drops waiting operations with isDone still false.
void SceneManager::Clear() {
    State& s = S();
    s.scenes.clear();
    s.active.clear();
    s.pending.clear();
    s.ops.clear();
    s.listeners.clear();
    s.building.clear();
}

}  // namespace engine
