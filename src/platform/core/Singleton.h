#pragma once
// One-instance base of the scene-independent managers. Instance finds the live instance, or
// creates an object named after the type with a new T; it survives every scene load and
// returns null once the application has begun to quit.
#include <mutex>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace eng {

/// Remembers a reset function per singleton type, so tests can restart the engine cleanly.
bool RegisterSingletonReset(void (*reset)());
/// Clears every singleton type's quitting flag and cached instance.
void ResetAllSingletons();

/// The bare class name of a type ("GlobalManager" for ::GlobalManager or a::b::GlobalManager).
std::string BareTypeName(const char* mangled);

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        (void)registered_;
        if (appIsClosing) return nullptr;
        std::lock_guard<std::mutex> lock(SyncObj());
        if (T* live = _instance.get()) return live;
        _instance.reset();
        auto found = GameObject::FindObjectsOfType<T>();
        if (!found.empty()) {
            _instance = found.front();
            if (found.size() > 1)
                Log::Error("There is more than one " + TypeName() + " in the scene.");
            return _instance.get();
        }
        GameObject* host = GameObject::Find(TypeName());
        if (!host) host = GameObject::Create(TypeName());
        _instance = host->AddComponent<T>();
        return _instance.get();
    }
    /// Clears the quitting flag and the cached instance (tests that restart the engine).
    static void ResetForTests() {
        appIsClosing = false;
        _instance.reset();
    }
    static std::string TypeName() { return BareTypeName(typeid(T).name()); }

    static inline bool appIsClosing = false;

protected:
    void OnAttached() override {
        (void)registered_;
        GameObject::DontDestroyOnLoad(gameObject());
    }
    void OnApplicationQuit() override { appIsClosing = true; }

private:
    static std::mutex& SyncObj() {
        static std::mutex m;
        return m;
    }
    static inline Ref<T> _instance;
    static inline bool registered_ = RegisterSingletonReset(&Singleton<T>::ResetForTests);
};

}  // namespace eng
