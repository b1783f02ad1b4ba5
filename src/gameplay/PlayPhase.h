#pragma once
// The phase of play as one state machine: aiming, flying, resetting, cleared, failed, paused.
// Every change of phase goes through Apply, which refuses (and logs) an event the current
// phase does not take. The old flags bShot, bReset, bGameOver, bClear and GAME_STATE are
// read off it; nothing sets them on their own.
#include "data/Enums.h"

class PlayPhase {
public:
    enum class Phase { Aiming, Flying, Resetting, Cleared, Failed, Paused };
    enum class Event {
        Load,          ///< a level is built (scene start, next level, retry): any phase
        Shoot,         ///< the ball leaves the cannon
        ShotUsed,      ///< a shot ended without the goal and shots are left: the reset runs
        LastShotUsed,  ///< the shot ended without the goal and none are left
        Goal,          ///< the ball entered the basket
        CounterDone,   ///< the shot counter sequence ended: the ball is no longer out
        ResetDone,     ///< the reset sequence ended: aiming again
        Pause,         ///< the pause popup opened
        Resume,        ///< the pause popup closed
    };

    /// Moves to the phase `event` leads to; false (one log line, nothing changed) when the
    /// current phase does not take it. While paused, the events of sequences and contacts
    /// already under way move the phase beneath the pause, which Resume returns to.
    bool Apply(Event event);
    /// Whether Apply would take `event` now; when not, the refusal is logged here instead.
    bool Check(Event event) const;
    /// Where `event` leads from `from` (never Paused as `from`); false when it is refused.
    static bool Next(Phase from, Event event, Phase& to);

    Phase phase() const { return phase_; }
    /// The phase play is in, under a pause.
    Phase playing() const { return phase_ == Phase::Paused ? underPause_ : phase_; }

    /// A shot is under way: from the release until its shot counter ends (or the level ends).
    bool shot() const { return ballOut_; }
    bool reset() const { return playing() == Phase::Resetting; }
    bool gameOver() const { return playing() == Phase::Failed; }
    bool clear() const { return playing() == Phase::Cleared; }
    GAME_STATE state() const;

    static const char* Name(Phase p);
    static const char* Name(Event e);

private:
    bool Resolve(Event event, Phase& to) const;
    void Refuse(Event event) const;

    Phase phase_ = Phase::Aiming;
    Phase underPause_ = Phase::Aiming;
    bool ballOut_ = false;
};

/// A read-only flag of the phase under its old name (`gm->bShot` reads as it always did).
/// A copy reads the same phase.
class PhaseFlag {
public:
    using Getter = bool (PlayPhase::*)() const;
    PhaseFlag(const PlayPhase& phase, Getter get) : phase_(phase), get_(get) {}
    PhaseFlag(const PhaseFlag&) = default;
    // No assignment: a flag changes only by a transition of its phase.
    PhaseFlag& operator=(const PhaseFlag&) = delete;
    PhaseFlag& operator=(bool) = delete;
    operator bool() const { return (phase_.*get_)(); }

private:
    const PlayPhase& phase_;
    Getter get_;
};
