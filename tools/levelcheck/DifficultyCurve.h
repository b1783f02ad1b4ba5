#pragma once
// The difficulty curve the shipped levels keep, as rules on the player model's figures: no
// level asks for pixel precision, the first levels forgive a finger's aim, no level is a wall
// after easier ones, and half of the levels can be solved more than one way.
#include <string>
#include <vector>

#include "LevelReport.h"

class DifficultyCurve {
public:
    /// The rules judge a player with a finger's aim.
    static constexpr float kSigma = 2.0f;
    static constexpr float kMinWidest = 1.0f;     // degrees, every level
    static constexpr int kFirstLevels = 10;       // levels 0..9 ...
    static constexpr double kFirstShot = 0.80;    // ... clear in one shot this often
    static constexpr double kMinShot = 0.30;      // every level
    static constexpr int kBefore = 3;             // a level against the mean of this many before it
    static constexpr double kStepDown = 0.60;     // at least this share of that mean
    static constexpr double kTwoWaysShare = 0.5;  // of the levels, solvable two ways

    /// The misses of `levels` (in level order). The rules on neighbours and on the whole set
    /// need every level: they are left out unless `wholeSet`.
    static std::vector<CurveMiss> Check(const std::vector<LevelReport>& levels, bool wholeSet);
    /// The codes of the rules a level breaks, for a table ("" when none).
    static std::string Codes(const std::vector<CurveMiss>& misses, int level);
    /// The player model's table (`levelcheck --players`): one line per level, then the misses.
    static std::string Table(const RunReport& run);
};
