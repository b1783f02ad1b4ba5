#pragma once
// What levelcheck finds out about one level, and the report of a whole run as text and JSON.
#include <string>
#include <vector>

#include "AngleSweep.h"

/// The window at one moment of the shot, for levels with moving pieces.
struct PhaseResult {
    float delaySeconds = 0;  // after the level is ready to aim
    float widthDegrees = 0;
    int windows = 0;
};

struct LevelReport {
    int level = 0;
    std::string idea, mechanics;  // from the design table, when there is one
    int dir = 0;                  // CANNON_DIRECTION
    bool clearable = false;
    std::vector<AimWindow> windows;  // SetAngle degrees, first moment
    float widthDegrees = 0;          // total width of the windows at the first moment
    int maxTargets = 0;              // most targets of a clearing shot
    int bestPoints = 0;              // most contact points of a clearing first shot
    int targets = 0;                 // target blocks in the level
    int cookies = 0;                 // cookies in the layout
    int maxCookies = 0;              // most cookies one shot breaks
    float gameOverShare = 0;         // share of the evenly spaced angles that end at a game-over block
    bool moving = false;             // moving pieces: the shot's moment matters
    std::vector<PhaseResult> phases;
    float timingSpread = 0;  // widest minus narrowest window over the moments
    int shots = 0;
    double seconds = 0;
    std::string error;  // the level could not be checked

    /// Clearable at some moment of the shot.
    bool AnyMomentClears() const;
};

struct RunReport {
    std::vector<LevelReport> levels;
    float stepDegrees = 0.1f;
    float coarseDegrees = 0.5f;
    int jobs = 1;
    double seconds = 0;
    int Failures() const;
};

std::string ReportJson(const RunReport& run);
std::string LevelJson(const LevelReport& level);
bool LevelFromJson(const std::string& text, LevelReport& out, std::string& error);
/// The table printed at the end of a run, one line per level, and the failure lines.
std::string ReportTable(const RunReport& run);
/// One progress line for a finished level.
std::string ProgressLine(const LevelReport& level, float step);
