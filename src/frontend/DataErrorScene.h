#pragma once
// The screen a player sees when the game's own data files are damaged (a cut level file, a
// level without its layout, a layout that cannot be played, a level or skin list that is empty
// or has a gap in its numbers): what is wrong, file by file, and that reinstalling repairs it.
// With no playable level there is only Quit; when the levels are whole (another table is
// broken) the player may go on.
#include <string>
#include <vector>

class DataErrorScene {
public:
    static constexpr const char* kSceneName = "DataError";
    /// Registers the scene and the hook that sends the game's scenes to it (idempotent).
    static void Register();
    /// True when the data files loaded with faults the player must be told about.
    static bool HasErrors();
    /// True when every level is playable despite the faults.
    static bool LevelsPlayable();

private:
    static void Build();
};
