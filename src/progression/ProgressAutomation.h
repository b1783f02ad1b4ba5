#pragma once
// Automation-only commands that set up a progress situation for scripts and bots
// ("give gold 1000", "give cookies 3"). They exist only in scripts, never on a player's path.

class ProgressAutomation {
public:
    /// Registers the "give" script command (idempotent).
    static void Register();
};
