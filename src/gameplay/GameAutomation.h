#pragma once
// The play scene's part of automation: the script commands `aim DEGREES` and `shoot`, which
// drive the aiming control as a drag and a release would, and the "game" block of the state
// snapshot.
#include <string>

class GameMainManager;

class GameAutomation {
public:
    /// Registers the commands and the snapshot block (idempotent).
    static void Register();
    /// The "game" block for `gm`.
    static std::string SnapshotJson(const GameMainManager& gm);
    /// Presses the control (if it is not pressed) and drags to aim at `degrees`; false with
    /// `error` when the play scene cannot aim now.
    static bool Aim(float degrees, std::string& error);
    /// Releases the control (a tap when it was not pressed): fires at the current aim.
    static bool Shoot(std::string& error);
};
