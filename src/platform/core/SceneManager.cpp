/*
 * Loads scenes by running registered builder functions. LoadScene only records a name, so the last
 * request in a frame wins, and ApplyPendingLoad passes it on to LoadSceneImmediate. That clears
 * out the old scene's objects, runs the builder inside a construction and then tells the
 * listeners.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sequence.h"

namespace eng {
namespace {
// The table of scene builders is the program's (code, registered at start, shared by every
// context); which scene is loaded, or about to be, is the context's.
struct BuilderTable {
    std::mutex mutex;
    std::map<std::string, SceneManager::Builder> builders;
};
BuilderTable& Table() {
    static BuilderTable t;
    return t;
}
// Returns a copy, so the builder runs without the lock held; a builder that calls Register or
// HasScene would otherwise lock the same mutex twice.
std::optional<SceneManager::Builder> FindBuilder(const std::string& name) {
    BuilderTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.builders.find(name);
    if (it == t.builders.end()) return std::nullopt;
    return it->second;
}

struct SceneState {
    std::map<int, std::function<void(const std::string&)>> listeners;
    int nextListener = 1;
    std::string active;
    std::string pending;
};
SceneState& S() { return Context::Current().Get<SceneState>(); }
}  // namespace

void SceneManager::Register(const std::string& name, Builder build) {
    BuilderTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.builders[name] = std::move(build);
}

bool SceneManager::HasScene(const std::string& name) {
    BuilderTable& t = Table();
    std::lock_guard lock(t.mutex);
    return t.builders.count(name) > 0;
}

std::vector<std::string> SceneManager::SceneNames() {
    BuilderTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> out;
    for (auto& [n, b] : t.builders) out.push_back(n);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(Cat("Scene '", name, "' is not registered"));
        return;
    }
    S().pending = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    std::optional<Builder> build = FindBuilder(name);
    if (!build) {
        Log::Error(Cat("Scene '", name, "' is not registered"));
        return false;
    }
    // Drops a load queued earlier. One requested later, by the builder or an Awake, survives for
    // the next ApplyPendingLoad.
    S().pending.clear();
    Runtime::DestroySceneObjects();
    // Set before building, so the builder and each Awake already read the new name.
    S().active = name;
    Runtime::BeginConstruction();
    (*build)();
    Runtime::EndConstruction();
    // Copied so that a listener may add or remove listeners; they run in the order they were
    // added, after Awake.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners) fn(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
    int id = S().nextListener++;
    S().listeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveLoadedListener(int id) { S().listeners.erase(id); }

void SceneManager::ApplyPendingLoad() {
    if (S().pending.empty()) return;
    // Needs its own string: LoadSceneImmediate clears `pending`, which would empty the name if it
    // were passed by reference.
    std::string name = std::move(S().pending);
    S().pending.clear();
    LoadSceneImmediate(name);
}

void SceneManager::Reset() {
    S().pending.clear();
    S().active.clear();
}

}  // namespace eng
