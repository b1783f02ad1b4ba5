#pragma once
// Automation only: "texts FILE" writes every text a player can see now (each active, visible
// label: its object's path and its text) as a JSON array, so a script can check what a screen
// says in a language without reading its pixels. Never on a player's path.

class TextAutomation {
public:
    /// Registers the "texts" script command (idempotent).
    static void Register();
};
