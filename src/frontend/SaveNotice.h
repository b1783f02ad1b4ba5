#pragma once
// Tells the player, on whatever screen is up, when the saved progress is in trouble: a saved
// game that cannot be read, values that could not be read (kept aside), or changes that cannot
// be written yet (full disk). Also retries those writes once a second, so progress reaches the
// disk as soon as it has room again.
#include <string>

class SaveNotice {
public:
    /// Adds the frame hook and the "storage" state block (idempotent).
    static void Register();
    /// The notice the player should see now, in the device language; empty when all is well.
    static std::string CurrentText();
};
