#pragma once
// The engine context: every piece of engine state (objects, time, input, sequences, the current
// scene, physics, widgets, renderer, audio, services) lives in one Context. Each module keeps
// its state in a struct of its own .cpp and reaches it with Context::Current().Get<State>();
// the context makes it on first use and destroys it with itself. A thread has one current
// context; without one it uses the process's context, so the game itself never makes one.
// Tests make a fresh context per test case; the level checker runs one per thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace eng {

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// The calling thread's context: the one made current by a Scope, else the process's.
    static Context& Current() {
        Context* c = current_;
        return c ? *c : Process();
    }
    /// The context the game runs in when no other is current (made on first use, never freed:
    /// components may still be torn down during static destruction at exit).
    static Context& Process();

    /// Makes a context current on this thread for its lifetime, then restores the previous one.
    class Scope {
    public:
        explicit Scope(Context& c) : previous_(current_) { current_ = &c; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Context* previous_;
    };

    /// The state of type T in this context, value-initialised on first use.
    template <class T>
    T& Get() {
        const std::size_t id = SlotOf<T>();
        if (id < slots_.size() && slots_[id].ptr) return *static_cast<T*>(slots_[id].ptr);
        return *static_cast<T*>(Make(
            id, [] { return static_cast<void*>(new T()); }, [](void* p) { delete static_cast<T*>(p); }));
    }
    /// The state of type T if this context has made it, else null.
    template <class T>
    T* Find() const {
        const std::size_t id = SlotOf<T>();
        return id < slots_.size() ? static_cast<T*>(slots_[id].ptr) : nullptr;
    }

    /// True the first time it is asked with `key` in this context: for set-up that belongs to a
    /// context (a hook, a snapshot block), which a fresh context needs again.
    /// Safe from any thread.
    bool Once(const std::string& key);

    /// True while the destructor tears the context down.
    bool closing() const { return closing_; }

private:
    struct Slot {
        void* ptr = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t id = nextSlot_.fetch_add(1);
        return id;
    }
    void* Make(std::size_t id, void* (*make)(), void (*destroy)(void*));

    static inline thread_local Context* current_ = nullptr;
    static inline std::atomic<std::size_t> nextSlot_{0};
    std::vector<Slot> slots_;
    std::vector<std::size_t> made_;  // slot ids in the order they were made
    std::mutex onceMutex_;
    std::unordered_set<std::string> once_;
    bool closing_ = false;
};

/// A static field whose value lives in the current context: `Holder` is a struct with one
/// member `value` (and its default), which also makes the field's type unique. Reads and writes
/// go to Context::Current(), so a field like `UIButton::current` keeps its name and syntax while
/// each context (each test, each checker thread) has its own.
template <class Holder>
class ContextField {
public:
    using T = decltype(Holder::value);
    T& get() const { return Context::Current().Get<Holder>().value; }
    operator T&() const { return get(); }  // NOLINT: a view reads as its value
    ContextField& operator=(const T& v) {
        get() = v;
        return *this;
    }
    T operator->() const requires std::is_pointer_v<T> { return get(); }
};

/// The holder of a singleton-like `Instance` pointer of type T, one per context.
template <class T>
struct InstanceSlot {
    T* value = nullptr;
};
/// `static inline eng::InstanceField<GameMainManager> Instance;`: the pointer lives in the context.
template <class T>
using InstanceField = ContextField<InstanceSlot<T>>;

}  // namespace eng
