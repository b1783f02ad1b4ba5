#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sequence.h"

namespace eng {
namespace {
std::map<std::string, SceneManager::Builder>& Scenes() {
    static std::map<std::string, SceneManager::Builder> s;
    return s;
}
std::map<int, std::function<void(const std::string&)>> g_listeners;
int g_nextListener = 1;
std::string g_active;
std::string g_pending;
}  // namespace

void SceneManager::Register(const std::string& name, Builder build) { Scenes()[name] = std::move(build); }
bool SceneManager::HasScene(const std::string& name) { return Scenes().count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : Scenes()) out.push_back(n);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(Cat("Scene '", name, "' is not registered"));
        return;
    }
    g_pending = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    auto it = Scenes().find(name);
    if (it == Scenes().end()) {
        Log::Error(Cat("Scene '", name, "' is not registered"));
        return false;
    }
    g_pending.clear();
    Runtime::DestroySceneObjects();
    g_active = name;
    Runtime::BeginConstruction();
    it->second();
    Runtime::EndConstruction();
    auto listeners = g_listeners;
    for (auto& [id, fn] : listeners) fn(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return g_active; }

int SceneManager::AddLoadedListener(std::function<void(const std::string&)> fn) {
    int id = g_nextListener++;
    g_listeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveLoadedListener(int id) { g_listeners.erase(id); }

void SceneManager::ApplyPendingLoad() {
    if (g_pending.empty()) return;
    std::string name = std::move(g_pending);
    g_pending.clear();
    LoadSceneImmediate(name);
}

void SceneManager::Reset() {
    g_pending.clear();
    g_active.clear();
}

}  // namespace eng
