#include "gameplay/PlayPhase.h"

#include "platform/core/Log.h"

using Phase = PlayPhase::Phase;
using Event = PlayPhase::Event;

bool PlayPhase::Next(Phase from, Event event, Phase& to) {
    switch (event) {
        case Event::Load: to = Phase::Aiming; return true;
        case Event::Shoot: to = Phase::Flying; return from == Phase::Aiming;
        case Event::ShotUsed: to = Phase::Resetting; return from == Phase::Flying;
        case Event::LastShotUsed: to = Phase::Failed; return from == Phase::Flying;
        // A ball that touched a game-over block and the basket in the same step is in: the
        // goal wins over the reset that contact began.
        case Event::Goal: to = Phase::Cleared; return from == Phase::Flying || from == Phase::Resetting;
        // The ball stays out for the shot counter of a reset and of a used-up last shot.
        case Event::CounterDone: to = from; return from == Phase::Resetting || from == Phase::Failed;
        case Event::ResetDone: to = Phase::Aiming; return from == Phase::Resetting;
        case Event::Pause: to = Phase::Paused; return from != Phase::Paused;
        case Event::Resume: to = from; return false;  // only out of a pause, in Apply
    }
    return false;
}

bool PlayPhase::Resolve(Event event, Phase& to) const {
    const bool paused = phase_ == Phase::Paused;
    if (event == Event::Resume) {
        to = underPause_;
        return paused;
    }
    if (paused && event == Event::Shoot) return false;  // no shot from under the pause popup
    if (paused && event != Event::Load && event != Event::Pause) return Next(underPause_, event, to);
    return Next(phase_, event, to);
}

void PlayPhase::Refuse(Event event) const {
    const bool paused = phase_ == Phase::Paused;
    eng::Log::Warning(eng::Cat("PlayPhase: ", Name(event), " refused in ", Name(phase_),
                               paused ? eng::Cat(" (over ", Name(underPause_), ")") : std::string()));
}

bool PlayPhase::Check(Event event) const {
    Phase to = phase_;
    if (Resolve(event, to)) return true;
    Refuse(event);
    return false;
}

bool PlayPhase::Apply(Event event) {
    Phase to = phase_;
    if (!Resolve(event, to)) {
        Refuse(event);
        return false;
    }
    const bool paused = phase_ == Phase::Paused;
    if (event == Event::Shoot) ballOut_ = true;
    if (event == Event::Load || event == Event::CounterDone) ballOut_ = false;
    if (event == Event::Pause) underPause_ = phase_;
    if (paused && event != Event::Load && event != Event::Resume) underPause_ = to;
    else phase_ = to;
    return true;
}

GAME_STATE PlayPhase::state() const {
    switch (playing()) {
        case Phase::Aiming: return GAME_STATE::READY;
        case Phase::Flying: return GAME_STATE::PLAY;
        case Phase::Resetting: return GAME_STATE::RESET;
        case Phase::Cleared:
        case Phase::Failed: return GAME_STATE::RESULT;
        case Phase::Paused: break;
    }
    return GAME_STATE::NONE;
}

const char* PlayPhase::Name(Phase p) {
    switch (p) {
        case Phase::Aiming: return "aiming";
        case Phase::Flying: return "flying";
        case Phase::Resetting: return "resetting";
        case Phase::Cleared: return "cleared";
        case Phase::Failed: return "failed";
        case Phase::Paused: return "paused";
    }
    return "?";
}

const char* PlayPhase::Name(Event e) {
    switch (e) {
        case Event::Load: return "Load";
        case Event::Shoot: return "Shoot";
        case Event::ShotUsed: return "ShotUsed";
        case Event::LastShotUsed: return "LastShotUsed";
        case Event::Goal: return "Goal";
        case Event::CounterDone: return "CounterDone";
        case Event::ResetDone: return "ResetDone";
        case Event::Pause: return "Pause";
        case Event::Resume: return "Resume";
    }
    return "?";
}
