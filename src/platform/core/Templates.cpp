#include "platform/core/Templates.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace eng {
namespace {
std::map<std::string, Templates::Factory>& Table() {
    static std::map<std::string, Templates::Factory> t;
    return t;
}
}  // namespace

void Templates::Register(const std::string& name, Factory f) { Table()[name] = std::move(f); }
bool Templates::Has(const std::string& name) { return Table().count(name) > 0; }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : Table()) out.push_back(n);
    return out;
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = Table().find(name);
    if (it == Table().end()) {
        Log::Once(LogLevel::Error, "template:" + name, Cat("Template '", name, "' is not registered"));
        return nullptr;
    }
    Runtime::BeginConstruction();
    GameObject* obj = it->second(parent);
    Runtime::EndConstruction();
    return obj;
}

GameObject* Prefab::Instantiate(Transform* parent) const { return Templates::Instantiate(name, parent); }

}  // namespace eng
