#include "platform/core/Context.h"

#include "platform/core/Runtime.h"

namespace eng {

Context::Context() = default;

Context::~Context() {
    // Objects end with this context current, so their OnDestroy reaches their own world,
    // widgets and scene; then the states go, the last made first.
    Scope scope(*this);
    closing_ = true;
    Runtime::Reset();
    while (!made_.empty()) {
        const std::size_t id = made_.back();
        made_.pop_back();
        Slot s = slots_[id];
        slots_[id] = {};
        if (s.ptr) s.destroy(s.ptr);  // may make a state again: it joins `made_` and goes too
    }
}

Context& Context::Process() {
    static Context* process = new Context;
    return *process;
}

bool Context::Once(const std::string& key) {
    std::lock_guard lock(onceMutex_);
    return once_.insert(key).second;
}

void Context::ForgetOnce(const std::string& prefix) {
    std::lock_guard lock(onceMutex_);
    std::erase_if(once_, [&](const std::string& k) { return k.starts_with(prefix); });
}

void* Context::Make(std::size_t id, void* (*make)(), void (*destroy)(void*)) {
    void* p = make();  // a state's constructor may reach other states: index after it
    if (id >= slots_.size()) slots_.resize(id + 1);
    if (slots_[id].ptr) {  // the constructor made this very state meanwhile
        destroy(p);
        return slots_[id].ptr;
    }
    slots_[id] = {p, destroy};
    made_.push_back(id);
    return p;
}

}  // namespace eng
