#pragma once
// levelcheck's command line.
#include <optional>
#include <string>
#include <vector>

struct CheckOptions {
    std::optional<int> level;      // --level N: only this level
    float stepDegrees = 0.05f;     // --step DEG: resolution of the windows
    float coarseDegrees = 0.5f;    // --coarse DEG: first sweep (a window narrower than this may be missed)
    int phases = 4;                // --phases N: shot moments tried on levels with moving pieces
    int jobs = 0;                  // --jobs N: levels at once (threads); 0 = the cores of its affinity
    std::string jsonPath;          // --json FILE
    std::string contactSheetPath;  // --contact-sheet FILE.png
    std::string dataRoot;          // --data DIR: a resource root searched before the shipped one
    std::string layoutPath;        // --layout FILE: check this one layout (a MapTableInfo record)
    std::string writeWindowsPath;  // --write-windows FILE: the clearing windows table the game ships
    std::string checkWindowsPath;  // --check-windows FILE: fails when FILE is not that table
    bool quiet = false;            // --quiet: no per-level progress lines
    bool players = false;          // --players: the player model's table instead of the windows'
    bool curve = false;            // --curve: a level off the difficulty curve fails the run
    bool help = false;
    /// The run makes the windows table (to write or to check).
    bool windows() const { return !writeWindowsPath.empty() || !checkWindowsPath.empty(); }
};

/// The coarsest sweep the player model's figures are fit to judge the curve by.
constexpr float kCurveStepDegrees = 0.05f;

struct ParsedOptions {
    CheckOptions options;
    std::string error;  // empty when the command line is good
};

ParsedOptions ParseCheckOptions(const std::vector<std::string>& args);
std::string CheckUsage();
