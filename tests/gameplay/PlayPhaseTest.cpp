// The play-phase machine: every allowed transition, the refused ones, and the old flags read
// off it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/PlayPhase.h"
#include "platform/core/Log.h"
#include "platform/core/LogHooks.h"

using Phase = PlayPhase::Phase;
using Event = PlayPhase::Event;

namespace {
// Walks a fresh machine into `p` by allowed events only.
PlayPhase At(Phase p) {
    PlayPhase m;
    auto go = [&m](std::initializer_list<Event> events) {
        for (Event e : events) EXPECT_TRUE(m.Apply(e)) << PlayPhase::Name(e);
    };
    switch (p) {
        case Phase::Aiming: break;
        case Phase::Flying: go({Event::Shoot}); break;
        case Phase::Resetting: go({Event::Shoot, Event::ShotUsed}); break;
        case Phase::Cleared: go({Event::Shoot, Event::Goal}); break;
        case Phase::Failed: go({Event::Shoot, Event::LastShotUsed}); break;
        case Phase::Paused: go({Event::Pause}); break;
    }
    return m;
}

struct LogLines {
    std::vector<std::string> lines;
    eng::Log::Hook old;
    LogLines() {
        old = eng::Log::SetHook([this](eng::LogLevel, const std::string& s) { lines.push_back(s); });
    }
    ~LogLines() { eng::Log::SetHook(old); }
};

const Phase kPhases[] = {Phase::Aiming, Phase::Flying, Phase::Resetting, Phase::Cleared, Phase::Failed, Phase::Paused};
const Event kEvents[] = {Event::Load,        Event::Shoot,     Event::ShotUsed, Event::LastShotUsed, Event::Goal,
                         Event::CounterDone, Event::ResetDone, Event::Pause,    Event::Resume};
}  // namespace

TEST(PlayPhase, EveryPhaseTakesOnlyItsEventsAndRefusesTheRestWithALogLine) {
    struct Allowed {
        Phase from;
        Event event;
        Phase to;
    };
    // The whole table: any (phase, event) pair not here is refused.
    const std::vector<Allowed> allowed = {
        {Phase::Aiming, Event::Load, Phase::Aiming},
        {Phase::Flying, Event::Load, Phase::Aiming},
        {Phase::Resetting, Event::Load, Phase::Aiming},
        {Phase::Cleared, Event::Load, Phase::Aiming},
        {Phase::Failed, Event::Load, Phase::Aiming},
        {Phase::Paused, Event::Load, Phase::Aiming},
        {Phase::Aiming, Event::Shoot, Phase::Flying},
        {Phase::Flying, Event::ShotUsed, Phase::Resetting},
        {Phase::Flying, Event::LastShotUsed, Phase::Failed},
        {Phase::Flying, Event::Goal, Phase::Cleared},
        {Phase::Resetting, Event::Goal, Phase::Cleared},
        {Phase::Resetting, Event::CounterDone, Phase::Resetting},
        {Phase::Failed, Event::CounterDone, Phase::Failed},
        {Phase::Resetting, Event::ResetDone, Phase::Aiming},
        {Phase::Aiming, Event::Pause, Phase::Paused},
        {Phase::Flying, Event::Pause, Phase::Paused},
        {Phase::Resetting, Event::Pause, Phase::Paused},
        {Phase::Cleared, Event::Pause, Phase::Paused},
        {Phase::Failed, Event::Pause, Phase::Paused},
        {Phase::Paused, Event::Resume, Phase::Aiming},  // At(Paused) paused over aiming
    };
    for (Phase from : kPhases)
        for (Event e : kEvents) {
            const Allowed* row = nullptr;
            for (const Allowed& a : allowed)
                if (a.from == from && a.event == e) row = &a;
            PlayPhase m = At(from);
            LogLines log;
            const bool ok = m.Apply(e);
            const std::string what = std::string(PlayPhase::Name(e)) + " in " + PlayPhase::Name(from);
            if (row) {
                EXPECT_TRUE(ok) << what;
                EXPECT_EQ(m.phase(), row->to) << what;
                EXPECT_TRUE(log.lines.empty()) << what;
                continue;
            }
            // Refused: nothing changes and one line says what was refused where.
            EXPECT_FALSE(ok) << what;
            EXPECT_EQ(m.phase(), from) << what;
            ASSERT_EQ(log.lines.size(), 1u) << what;
            EXPECT_NE(log.lines[0].find(std::string(PlayPhase::Name(e)) + " refused in " + PlayPhase::Name(from)),
                      std::string::npos)
                << log.lines[0];
        }
}

TEST(PlayPhase, OldFlagsReadAsTheyDidThroughAShot) {
    struct Step {
        Event event;
        bool shot, reset, gameOver, clear;
        GAME_STATE state;
    };
    // A used shot, a pause during the next flight, the last shot used, a retry and a clear.
    const Step steps[] = {
        {Event::Shoot, true, false, false, false, GAME_STATE::PLAY},
        {Event::ShotUsed, true, true, false, false, GAME_STATE::RESET},
        {Event::CounterDone, false, true, false, false, GAME_STATE::RESET},
        {Event::ResetDone, false, false, false, false, GAME_STATE::READY},
        {Event::Shoot, true, false, false, false, GAME_STATE::PLAY},
        {Event::Pause, true, false, false, false, GAME_STATE::PLAY},
        {Event::Resume, true, false, false, false, GAME_STATE::PLAY},
        {Event::LastShotUsed, true, false, true, false, GAME_STATE::RESULT},
        {Event::CounterDone, false, false, true, false, GAME_STATE::RESULT},
        {Event::Load, false, false, false, false, GAME_STATE::READY},
        {Event::Shoot, true, false, false, false, GAME_STATE::PLAY},
        {Event::Goal, true, false, false, true, GAME_STATE::RESULT},
    };
    PlayPhase m;
    const PhaseFlag bShot{m, &PlayPhase::shot}, bClear{m, &PlayPhase::clear};
    for (const Step& s : steps) {
        ASSERT_TRUE(m.Apply(s.event)) << PlayPhase::Name(s.event);
        const char* at = PlayPhase::Name(s.event);
        EXPECT_EQ(bool(bShot), s.shot) << at;
        EXPECT_EQ(m.reset(), s.reset) << at;
        EXPECT_EQ(m.gameOver(), s.gameOver) << at;
        EXPECT_EQ(bool(bClear), s.clear) << at;
        EXPECT_EQ(m.state(), s.state) << at;
    }
}

TEST(PlayPhase, EventsUnderAPauseMoveThePhaseItResumesTo) {
    PlayPhase m;
    ASSERT_TRUE(m.Apply(Event::Shoot));
    ASSERT_TRUE(m.Apply(Event::Pause));
    // The ball came to rest in the frame the pause opened: the reset starts beneath it.
    ASSERT_TRUE(m.Apply(Event::ShotUsed));
    EXPECT_EQ(m.phase(), Phase::Paused);
    EXPECT_TRUE(m.reset());
    EXPECT_FALSE(m.Apply(Event::Shoot));  // still refused by the phase beneath
    ASSERT_TRUE(m.Apply(Event::Resume));
    EXPECT_EQ(m.phase(), Phase::Resetting);
    // A retry from the pause popup loads the level: aiming, no pause left to resume.
    ASSERT_TRUE(m.Apply(Event::Pause));
    ASSERT_TRUE(m.Apply(Event::Load));
    EXPECT_EQ(m.phase(), Phase::Aiming);
    EXPECT_FALSE(m.Apply(Event::Resume));
}
