#pragma once
// Base of GameObject and Component: every object holds a slot of the process's handle table,
// whose generation changes when the object is destroyed, so references held by game code
// (Ref<T>) can tell a destroyed object from a live one without owning it.
#include <atomic>
#include <cstdint>
#include <utility>

namespace eng {

namespace handles {
/// One entry of the handle table. Slots are never freed, only reused with a new generation, so
/// a handle can be checked at any time, even after its object's context is gone.
struct Slot {
    std::atomic<std::uint32_t> generation{1};
};
/// A free slot for a new object (safe from any thread).
Slot* Acquire();
/// The object of `slot` is gone: its handles read null from now on, and the slot is reused.
void Release(Slot* slot);
}  // namespace handles

class Object {
public:
    Object() : slot_(handles::Acquire()), generation_(slot_->generation.load(std::memory_order_relaxed)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handles::Release(slot_); }

    const handles::Slot* handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    handles::Slot* slot_;
    std::uint32_t generation_;
};

/// A generation-checked, non-owning handle: get() is the object while it lives and null once it
/// has been destroyed (never a dangling pointer). It does not convert to a raw pointer by
/// itself; call get() (or test it with valid() / in a condition) where one is needed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, a pointer becomes a checked handle
        if (!p) return;
        const Object* o = p;
        slot_ = o->handleSlot();
        generation_ = o->handleGeneration();
    }
    /// The object, or null once it was destroyed (or for an empty handle).
    T* get() const {
        return slot_ && slot_->generation.load(std::memory_order_relaxed) == generation_ ? ptr_ : nullptr;
    }
    /// True while the object lives.
    bool valid() const { return get() != nullptr; }
    explicit operator bool() const { return valid(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { *this = Ref(); }
    /// Whether both name the same live object (two handles of destroyed objects are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* ptr_ = nullptr;
    const handles::Slot* slot_ = nullptr;
    std::uint32_t generation_ = 0;
};

/// The objects of a list of handles as pointers, null for the destroyed ones:
/// `for (Block* b : Pointers(blocks))`.
template <class List>
class Pointers {
public:
    explicit Pointers(const List& list) : list_(list) {}
    class Iter {
    public:
        using Inner = decltype(std::declval<const List&>().begin());
        explicit Iter(Inner it) : it_(it) {}
        auto operator*() const { return it_->get(); }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iter& o) const { return it_ != o.it_; }

    private:
        Inner it_;
    };
    Iter begin() const { return Iter(list_.begin()); }
    Iter end() const { return Iter(list_.end()); }

private:
    const List& list_;
};

}  // namespace eng
