#pragma once
// Base of GameObject and Component: a liveness token so that references held by game code can
// tell an object that was destroyed from a live one (Ref<T>).
#include <memory>

namespace eng {

class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<char> aliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

/// A non-owning reference that reads as null once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) token_ = static_cast<const Object*>(p)->aliveToken();
    }
    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    void reset() { ptr_ = nullptr; token_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace eng
