#pragma once
// One-instance base of the scene-independent managers. Instance finds the live instance of the
// current context, or creates an object named after the type with a new T; it survives every
// scene load. Once the application has begun to quit (or its context is being torn down)
// Instance logs that once and returns null, and callers treat null as "nothing to do".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace eng {

/// The bare class name of a type ("GlobalManager" for ::GlobalManager or a::b::GlobalManager).
std::string BareTypeName(const char* mangled);
/// Logs, once per context and type, that `type` was asked for after the quit began.
void ReportMissingSingleton(const std::string& type);

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        Context& ctx = Context::Current();
        State& s = ctx.Get<State>();
        if (s.closing || ctx.closing()) {
            ReportMissingSingleton(TypeName());
            return nullptr;
        }
        if (T* live = s.instance.get()) return live;
        s.instance.reset();
        auto found = GameObject::FindObjectsOfType<T>();
        if (!found.empty()) {
            s.instance = found.front();
            if (found.size() > 1) Log::Error("There is more than one " + TypeName() + " in the scene.");
            return s.instance.get();
        }
        GameObject* host = GameObject::Find(TypeName());
        if (!host) host = GameObject::Create(TypeName());
        s.instance = host->AddComponent<T>();
        return s.instance.get();
    }
    static std::string TypeName() { return BareTypeName(typeid(T).name()); }

protected:
    void OnAttached() override { GameObject::DontDestroyOnLoad(gameObject()); }
    void OnApplicationQuit() override { Context::Current().Get<State>().closing = true; }

private:
    // Per context: a fresh context (a test, a checker thread) starts without an instance.
    struct State {
        Ref<T> instance;
        bool closing = false;
    };
};

}  // namespace eng
