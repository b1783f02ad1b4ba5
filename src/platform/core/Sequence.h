#pragma once
// Timed sequences as C++20 coroutines. A sequence is a member function returning Sequence that
// co_awaits one of the waits below; it runs on its owning component, starts at once and runs to
// its first wait, and ends when it returns, when stopped through its handle, or when its owner
// is deactivated or destroyed. Write sequences as member or free functions with parameters,
// never as capturing lambdas (the captures would dangle).
#include <cstdint>
#include <exception>
#include <utility>
#include "platform/core/Coroutine.h"

namespace eng {

class Component;

/// Resumes after `seconds` of game time (scaled by Time::timeScale; frozen at 0).
struct WaitForSeconds {
    float seconds;
};
/// Resumes after `seconds` of unscaled time (keeps running while paused).
struct WaitForSecondsRealtime {
    float seconds;
};
/// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {};
/// Resumes after the next physics step.
struct WaitForFixedUpdate {};
/// Resumes next frame.
struct NextFrame {};

enum class WaitKind { None, Frame, Seconds, Realtime, EndOfFrame, FixedUpdate, Sequence };

class Sequence;

/// Identifies a started sequence; stays valid (and reads as not running) after it ends.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(uint64_t id) : id_(id) {}
    bool IsRunning() const;
    void Stop() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const SequenceHandle&) const = default;

private:
    uint64_t id_ = 0;
};

class Sequence {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* p;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;        // resume time for Seconds / Realtime
        long setFrame = 0;       // frame in which the wait began
        long setFixedStep = 0;   // fixed step count when a fixed wait began
        uint64_t waitingOn = 0;  // child sequence id
        Component* owner = nullptr;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForFixedUpdate);
        WaitAwaiter await_transform(NextFrame);
        /// Starts `child` on the same owner and waits until it ends.
        WaitAwaiter await_transform(Sequence&& child);
        /// Waits until an already started sequence ends.
        WaitAwaiter await_transform(SequenceHandle h);
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { reset(); }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

/// The scheduler of all running sequences. The runtime calls the Resume* steps at their
/// places in the frame; components use StartCoroutine.
class Sequencer {
public:
    static SequenceHandle Start(Component* owner, Sequence seq);
    static void Stop(SequenceHandle h);
    static void StopAll(Component* owner);
    static bool IsRunning(SequenceHandle h);
    static int RunningCount();
    /// Real seconds until the first sequence can resume: 0 when one waits for a frame, a fixed
    /// step or the end of a frame; a large number when none waits (or game time is stopped and
    /// only game-time waits are left). An idle window sleeps at most this long.
    static double SecondsToNextResume();
    /// Frame, seconds and child waits, after Update.
    static void ResumeFrame();
    static void ResumeFixedUpdate();
    static void ResumeEndOfFrame();
    /// Ends every sequence (scene tear-down, tests).
    static void Clear();
};

}  // namespace eng
