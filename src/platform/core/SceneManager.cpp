#include "platform/core/SceneManager.h"

#include <map>
#include <optional>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sequence.h"

namespace eng {
namespace {
// The builders belong to the context that registered them, like which scene is loaded: a
// builder may hold what its registrant owns (a test's fixture, a thread's tool), so a later
// context must neither run it nor see a scene it did not register itself.
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::map<int, std::function<void(const std::string&)>> listeners;
    int nextListener = 1;
    std::string active;
    std::string pending;
};
SceneState& S() { return Context::Current().Get<SceneState>(); }

std::optional<SceneManager::Builder> FindBuilder(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) return std::nullopt;
    return it->second;  // a copy: the builder may register scenes again while it runs
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder build) { S().builders[name] = std::move(build); }

bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : S().builders) out.push_back(n);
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
