#include "platform/core/Singleton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string BareTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && d) ? d.get() : mangled;
    // The search for the last "::" ends at the first '<', so a::Box<b::C> gives Box<b::C> rather
    // than C>.
    size_t lt = name.find('<');
    std::string head = lt == std::string::npos ? name : name.substr(0, lt);
    size_t colon = head.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ReportMissingSingleton(const std::string& type) {
    Log::Once(LogLevel::Info, "singleton:" + type,
              Cat(type, " was asked for while the application quits; the call does nothing"));
}

void KeepAcrossSceneLoads(Component* c) { GameObject::DontDestroyOnLoad(c->gameObject()); }

Component* FindOrAttachSingleton(const std::string& type, bool (*isType)(const Component*),
                                 std::unique_ptr<Component> (*make)()) {
    Component* first = nullptr;
    int count = 0;
    for (GameObject* root : GameObject::RootObjects()) {
        if (root->isDestroying()) continue;
        for (Component* c : root->GetComponentsInChildren<Component>())
            if (isType(c) && count++ == 0) first = c;
    }
    if (first) {
        if (count > 1) Log::Error("There is more than one " + type + " in the scene.");
        return first;
    }
    GameObject* host = GameObject::Find(type);
    if (!host) host = GameObject::Create(type);
    return host->AddComponent(make());
}

}  // namespace eng
