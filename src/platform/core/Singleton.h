#pragma once
// One-instance base of the scene-independent managers. Instance finds the live instance of the
// current context, or creates an object named after the type with a new T; it survives every
// scene load. Once the application has begun to quit (or its context is being torn down)
// Instance logs that once and returns null, and callers treat null as "nothing to do".
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Object.h"

namespace eng {

/// The bare class name of a type ("GlobalManager" for ::GlobalManager or a::b::GlobalManager).
std::string BareTypeName(const char* mangled);
/// Logs, once per context and type, that `type` was asked for after the quit began.
void ReportMissingSingleton(const std::string& type);
/// The one loaded component that `isType` accepts (an error is logged when there are more),
/// else `made`, attached to the object named `type` (created when there is none) and kept
/// across scene loads. Out of line so that this header needs no GameObject.
Component* FindOrAttachSingleton(const std::string& type, bool (*isType)(const Component*),
                                 std::unique_ptr<Component> (*make)());
/// DontDestroyOnLoad for the object of a singleton's component.
void KeepAcrossSceneLoads(Component* c);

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
        s.instance = static_cast<T*>(FindOrAttachSingleton(TypeName(), &IsType, &Make));
        return s.instance.get();
    }
    static std::string TypeName() { return BareTypeName(typeid(T).name()); }

protected:
    void OnAttached() override { KeepAcrossSceneLoads(this); }
    void OnApplicationQuit() override { Context::Current().Get<State>().closing = true; }

private:
    static bool IsType(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    static std::unique_ptr<Component> Make() { return std::make_unique<T>(); }
    // Per context: a fresh context (a test, a checker thread) starts without an instance.
    struct State {
        Ref<T> instance;
        bool closing = false;
    };
};

}  // namespace eng
