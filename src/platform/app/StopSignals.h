#pragma once
// SIGINT and SIGTERM end the game as closing its window does: the main loop sees the request
// at its next frame, writes the run's outputs and shuts down. Progress needs no saving then:
// the stores commit every change as it is made. Should the run still not have ended a moment
// later (a wait that nothing interrupts), the process ends anyway, and a second signal ends it
// at once, so a signal always ends the game within a second.
namespace eng {

class StopSignals {
public:
    /// Seconds the run has, after the first signal, to end by itself.
    static constexpr double kGraceSeconds = 0.8;

    /// Takes over SIGINT and SIGTERM for the process (once; later calls do nothing) and keeps
    /// SDL from installing its own handlers.
    static void Install();
    /// Whether a stop signal arrived (safe from any thread).
    static bool Requested();
};

}  // namespace eng
