#pragma once
// What levelcheck finds out about one level, and the report of a whole run as text and JSON.
#include <string>
#include <vector>

#include "AngleSweep.h"
#include "PlayerModel.h"

/// The window at one moment of the shot, for levels with moving pieces.
struct PhaseResult {
    float delaySeconds = 0;  // after the level is ready to aim
    float widthDegrees = 0;
    int windows = 0;
    PlayerFigures players;
};

struct LevelReport {
    int level = 0;
    std::string idea, mechanics;  // from the design table, when there is one
    int dir = 0;                  // CANNON_DIRECTION
    bool clearable = false;
    std::vector<AimWindow> windows;  // SetAngle degrees, first moment
    float widthDegrees = 0;          // total width of the windows at the first moment
    float widestDegrees = 0;         // the widest window at the first moment (one through ±180 whole)
    int maxTargets = 0;              // most targets of a clearing shot
    int bestPoints = 0;              // most contact points of a clearing first shot
    int targets = 0;                 // target blocks in the level
    int cookies = 0;                 // cookies in the layout
    int maxCookies = 0;              // most cookies one shot breaks
    float gameOverShare = 0;         // share of the evenly spaced angles that end at a game-over block
    bool moving = false;             // moving pieces: the shot's moment matters
    std::vector<PhaseResult> phases;
    float timingSpread = 0;  // widest minus narrowest window over the moments
    /// The player model at the moment a player does best at (with a finger's error): the first
    /// moment unless pieces move.
    PlayerFigures players;
    float playersDelay = 0;  // that moment, seconds after the level is ready to aim
    int shots = 0;
    double seconds = 0;
    std::string error;  // the level could not be checked

    /// Clearable at some moment of the shot.
    bool AnyMomentClears() const;
};

/// One rule of the difficulty curve a level (or the set of levels, level -1) breaks.
struct CurveMiss {
    int level = -1;
    std::string code;  // short, for a table: narrow, first, hard, wall, ways
    std::string why;
};

struct RunReport {
    std::vector<LevelReport> levels;
    bool curveChecked = false;     // --curve: the misses fail the run
    std::vector<CurveMiss> curve;  // the curve's misses, checked or not
    float stepDegrees = 0.1f;
    float coarseDegrees = 0.5f;
    int jobs = 1;
    double seconds = 0;
    /// Levels that cannot be checked or cleared.
    int Failures() const;
};

std::string ReportJson(const RunReport& run);
std::string LevelJson(const LevelReport& level);
bool LevelFromJson(const std::string& text, LevelReport& out, std::string& error);
/// The table printed at the end of a run, one line per level, then RunSummary.
std::string ReportTable(const RunReport& run);
/// The lines of the levels that fail, and a line of totals.
std::string RunSummary(const RunReport& run);
/// One progress line for a finished level.
std::string ProgressLine(const LevelReport& level, float step);
