#pragma once
// One pose field of a Transform (local position, rotation or scale). It reads like the value
// it holds, and every assignment that changes the value takes a new stamp from one running
// counter, so change detection (the physics sync) compares a few integers instead of keeping
// copies of poses. Members are read through `->` (`t->localPosition->x`); a component cannot
// be written alone, which would slip past the stamp: assign the whole value.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace eng {

namespace transform_detail {
// One counter for the process: contexts run on several threads at once (the level checker),
// and a stamp taken on any of them is newer than every stamp its thread saw before. Relaxed
// order is enough for that; stamps are only compared for "newer than", never across a wrap.
inline std::atomic<uint64_t> lastStamp{0};
inline uint64_t NextStamp() { return lastStamp.fetch_add(1, std::memory_order_relaxed) + 1; }
inline uint64_t CurrentStamp() { return lastStamp.load(std::memory_order_relaxed); }
}  // namespace transform_detail

template <class T>
class TransformField;
namespace transform_detail {
template <class U>
constexpr bool IsField = false;
template <class U>
constexpr bool IsField<TransformField<U>> = true;
}  // namespace transform_detail

template <class T>
class TransformField {
public:
    TransformField() = default;
    explicit TransformField(const T& v) : value_(v) {}
    TransformField(const TransformField&) = default;
    TransformField& operator=(const T& v) {
        // Writing the value it already has is no change: the pose is the same bit for bit.
        if (std::memcmp(&value_, &v, sizeof(T)) == 0) return *this;
        value_ = v;
        stamp_ = transform_detail::NextStamp();
        return *this;
    }
    TransformField& operator=(const TransformField& o) { return *this = o.value_; }
    /// Assignment for fields written together as one change (a whole pose): they share one
    /// stamp, taken into `shared` by the first of them that changes (0: none yet).
    TransformField& Assign(const T& v, uint64_t& shared) {
        if (std::memcmp(&value_, &v, sizeof(T)) == 0) return *this;
        value_ = v;
        if (shared == 0) shared = transform_detail::NextStamp();
        stamp_ = shared;
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: reads like a T
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    /// The stamp of the last change (0: never changed since it was made).
    uint64_t stamp() const { return stamp_; }

    template <class U>
    TransformField& operator+=(const U& u) {
        return *this = T(value_ + u);
    }
    template <class U>
    TransformField& operator-=(const U& u) {
        return *this = T(value_ - u);
    }
    template <class U>
    TransformField& operator*=(const U& u) {
        return *this = T(value_ * u);
    }
    auto operator-() const { return -value_; }

    // The value's own operators, with the field on either side.
    template <class U>
    friend auto operator+(const TransformField& a, const U& b) -> decltype(std::declval<const T&>() + b) {
        return a.value_ + b;
    }
    template <class U>
    friend auto operator-(const TransformField& a, const U& b) -> decltype(std::declval<const T&>() - b) {
        return a.value_ - b;
    }
    template <class U>
    friend auto operator*(const TransformField& a, const U& b) -> decltype(std::declval<const T&>() * b) {
        return a.value_ * b;
    }
    template <class U>
    friend auto operator/(const TransformField& a, const U& b) -> decltype(std::declval<const T&>() / b) {
        return a.value_ / b;
    }
    template <class U>
    friend auto operator==(const TransformField& a, const U& b) -> decltype(std::declval<const T&>() == b) {
        return a.value_ == b;
    }
    template <class U>
    requires(!transform_detail::IsField<U>) friend auto operator+(const U& a, const TransformField& b)
        -> decltype(a + std::declval<const T&>()) {
        return a + b.value_;
    }
    template <class U>
    requires(!transform_detail::IsField<U>) friend auto operator-(const U& a, const TransformField& b)
        -> decltype(a - std::declval<const T&>()) {
        return a - b.value_;
    }
    template <class U>
    requires(!transform_detail::IsField<U>) friend auto operator*(const U& a, const TransformField& b)
        -> decltype(a * std::declval<const T&>()) {
        return a * b.value_;
    }

private:
    T value_{};
    uint64_t stamp_ = 0;
};

}  // namespace eng
