/*
 * Keeps one process-wide map from name to factory behind a mutex, and builds object trees from it.
 * Registering a name again replaces its factory, and Names lists them in sorted order. Instantiate
 * looks the factory up, then runs it between the runtime's begin and end construction calls.
 */
#include "platform/core/Templates.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace eng {
namespace {
// Code, not state: registered while scenes are built, shared by every context (and thread).
struct Table {
    std::mutex mutex;
    std::map<std::string, Templates::Factory> factories;
};
Table& Factories() {
    static Table t;
    return t;
}
}  // namespace

void Templates::Register(const std::string& name, Factory f) {
    Table& t = Factories();
    std::lock_guard lock(t.mutex);
    t.factories[name] = std::move(f);
}

bool Templates::Has(const std::string& name) {
    Table& t = Factories();
    std::lock_guard lock(t.mutex);
    return t.factories.count(name) > 0;
}

std::vector<std::string> Templates::Names() {
    Table& t = Factories();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> out;
    for (auto& [n, f] : t.factories) out.push_back(n);
    return out;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    // Holds a copy of the factory so that it runs after the lock is released. A factory that
    // instantiates another template would otherwise lock the same non-recursive mutex twice on one
    // thread.
    std::optional<Factory> make;
    {
        Table& t = Factories();
        std::lock_guard lock(t.mutex);
        if (auto it = t.factories.find(name); it != t.factories.end()) make = it->second;
    }
    if (!make) {
        Log::Once(LogLevel::Error, "template:" + name, Cat("Template '", name, "' is not registered"));
        return nullptr;
    }
    Runtime::BeginConstruction();
    GameObject* obj = (*make)(parent);
    Runtime::EndConstruction();
    return obj;
}

GameObject* Prefab::Instantiate(Transform* parent) const { return Templates::Instantiate(name, parent); }

}  // namespace eng
