/*
 * Runs coroutines piece by piece. Each co_await records in the promise what the sequence waits
 * for, and the resume pass for that kind of wait continues it once the condition holds. The
 * entries own the coroutine handles, while everyone else refers to a sequence by id, so a missing
 * entry means it has ended. Removal goes through Destroy, except in Clear.
 */
#include "platform/core/Sequence.h"
#include "platform/core/Context.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

// Game-time waits compare with a little slack so 0.5 s at 60 fps does not slip a frame.
constexpr double kEpsilon = 1e-4;

struct Entry {
    Sequence::Handle h;
    Component* owner = nullptr;
    bool running = false;        // inside resume right now
    bool stopRequested = false;  // stop asked while running: destroy after it yields
};

struct Scheduler {
    std::map<uint64_t, Entry> entries;  // ordered by start: sequences resume in start order
    uint64_t nextId = 1;
    long fixedSteps = 0;
};
Scheduler& S() { return Context::Current().Get<Scheduler>(); }

bool IsDone(const Entry& e) { return e.h.done(); }

void Destroy(uint64_t id) {
    auto it = S().entries.find(id);
    if (it == S().entries.end()) return;
    // A coroutine must not be destroyed while it executes, so this only leaves a mark and
    // ResumeOne finishes the job after the yield.
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    auto h = it->second.h;
    // Read before h.destroy(), which frees the promise. With 1 waiting on 2 and 2 on 3, stopping 1
    // ends all three.
    uint64_t child = h.promise().kind == WaitKind::Sequence ? h.promise().waitingOn : 0;
    // Erased first, so a destructor run by h.destroy() no longer finds this id.
    S().entries.erase(it);
    h.destroy();
    if (child) Destroy(child);  // a stopped parent takes its waited-on child with it
}

// Resumes one sequence; removes it when it ended or was stopped meanwhile.
void ResumeOne(uint64_t id) {
    auto it = S().entries.find(id);
    if (it == S().entries.end()) return;
    it->second.running = true;
    // Forgets the wait just satisfied, so Destroy does not follow it to a child if the sequence
    // ends without waiting again.
    it->second.h.promise().kind = WaitKind::None;
    auto h = it->second.h;
    h.resume();
    it = S().entries.find(id);
    if (it == S().entries.end()) return;  // cleared from inside the sequence
    it->second.running = false;
    // An exception is logged and goes no further: a parent waiting on this sequence carries on as
    // if it had ended normally.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error(Cat("A sequence failed: ", e.what()));
        } catch (...) {
            Log::Error("A sequence failed with an unknown error");
        }
        h.promise().error = nullptr;
    }
    if (IsDone(it->second) || it->second.stopRequested) {
        it->second.stopRequested = false;
        Destroy(id);
    }
}

bool ReadyInFrame(const Sequence::promise_type& p) {
    long frame = Time::frameCount();
    switch (p.kind) {
        case WaitKind::Frame: return frame > p.setFrame;
        // The frame test makes even a wait of 0 seconds last until the next frame. With until =
        // 2.5, a time of 2.49995 is enough, since the slack brings it to 2.50005.
        case WaitKind::Seconds: return frame > p.setFrame && Time::time() + kEpsilon >= p.until;
        case WaitKind::Realtime: return frame > p.setFrame && Time::unscaledTime() + kEpsilon >= p.until;
        // A child that ends in the fixed pass frees its parent in the same frame's ResumeFrame;
        // one that ends during ResumeFrame frees it in the next.
        case WaitKind::Sequence: return !S().entries.count(p.waitingOn);
        default: return false;
    }
}

template <class Pred>
void ResumeWhere(Pred ready) {
    // Ids are chosen before anything resumes, so a sequence started or made ready during the pass
    // waits for a later one. Each is looked up and tested again, because an earlier one may have
    // stopped it.
    std::vector<uint64_t> ids;
    ids.reserve(S().entries.size());
    for (auto& [id, e] : S().entries)
        if (!e.running && ready(e.h.promise())) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = S().entries.find(id);
        if (it != S().entries.end() && ready(it->second.h.promise())) ResumeOne(id);
    }
}

Sequence::WaitAwaiter Wait(Sequence::promise_type* p, WaitKind kind, double until = 0) {
    p->kind = kind;
    p->until = until;
    p->setFrame = Time::frameCount();
    p->setFixedStep = S().fixedSteps;
    return {p, false};
}

}  // namespace

Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitForSeconds w) {
    return Wait(this, WaitKind::Seconds, Time::time() + w.seconds);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Wait(this, WaitKind::Realtime, Time::unscaledTime() + w.seconds);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitForEndOfFrame) {
    return Wait(this, WaitKind::EndOfFrame);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitForFixedUpdate) {
    return Wait(this, WaitKind::FixedUpdate);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(NextFrame) { return Wait(this, WaitKind::Frame); }
Sequence::WaitAwaiter Sequence::promise_type::await_transform(Sequence&& child) {
    // The child shares the parent's owner, so StopAll reaches both. Start already runs it to its
    // first wait, so a child that never waits has ended before the next line.
    SequenceHandle h = Sequencer::Start(owner, std::move(child));
    return await_transform(h);
}
Sequence::WaitAwaiter Sequence::promise_type::await_transform(SequenceHandle h) {
    if (!Sequencer::IsRunning(h)) return {this, true};
    auto a = Wait(this, WaitKind::Sequence);
    waitingOn = h.id();
    return a;
}

bool SequenceHandle::IsRunning() const { return Sequencer::IsRunning(*this); }
void SequenceHandle::Stop() const { Sequencer::Stop(*this); }

SequenceHandle Sequencer::Start(Component* owner, Sequence seq) {
    auto h = seq.release();
    if (!h) return {};
    uint64_t id = S().nextId++;
    h.promise().owner = owner;
    // Must be stored before ResumeOne, which finds the sequence by id. The handle returned may
    // already belong to an ended sequence.
    S().entries[id] = Entry{h, owner};
    ResumeOne(id);  // runs to its first wait, as a started sequence does
    return SequenceHandle(id);
}

void Sequencer::Stop(SequenceHandle h) { Destroy(h.id()); }

void Sequencer::StopAll(Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : S().entries)
        if (e.owner == owner) ids.push_back(id);
    for (uint64_t id : ids) Destroy(id);
}

// A sequence that stopped itself counts as not running at once, though its entry remains until it
// yields.
bool Sequencer::IsRunning(SequenceHandle h) {
    auto it = S().entries.find(h.id());
    return it != S().entries.end() && !it->second.stopRequested;
}

int Sequencer::RunningCount() { return static_cast<int>(S().entries.size()); }

// Gives 0 when some sequence needs the very next frame or step, and 1e9 when nothing is due.
double Sequencer::SecondsToNextResume() {
    constexpr double kNever = 1e9;
    double next = kNever;
    for (const auto& [id, e] : S().entries) {
        const auto& p = e.h.promise();
        switch (p.kind) {
            case WaitKind::Seconds:
                // Game time is turned into real time: 1 s left at scale 0.5 is 2 s. At scale 0 the
                // wait cannot end, so it is left out.
                if (Time::timeScale() > 0)
                    next = std::min(next, std::max(0.0, (p.until - Time::time()) / Time::timeScale()));
                break;
            case WaitKind::Realtime: next = std::min(next, std::max(0.0, p.until - Time::unscaledTime())); break;
            case WaitKind::Sequence: break;  // the child it waits on is listed itself
            default: return 0;
        }
    }
    return next;
}

void Sequencer::ResumeFrame() { ResumeWhere(ReadyInFrame); }

void Sequencer::ResumeFixedUpdate() {
    // Counted before the pass: a wait set at count 7 is due at 8, while one set during this pass
    // records 8 and waits for the next step.
    ++S().fixedSteps;
    ResumeWhere([](const Sequence::promise_type& p) {
        return p.kind == WaitKind::FixedUpdate && S().fixedSteps > p.setFixedStep;
    });
}

void Sequencer::ResumeEndOfFrame() {
    ResumeWhere([](const Sequence::promise_type& p) { return p.kind == WaitKind::EndOfFrame; });
}

void Sequencer::Clear() {
    // Takes the first entry anew each time, because destructors run by h.destroy() may change the
    // map.
    while (!S().entries.empty()) {
        auto it = S().entries.begin();
        auto h = it->second.h;
        S().entries.erase(it);
        h.destroy();
    }
}

}  // namespace eng
