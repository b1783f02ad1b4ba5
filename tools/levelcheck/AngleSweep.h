#pragma once
// The aim sweep: a coarse pass over the cannon's whole range, then every fine angle around each
// clearing coarse angle, so each window's edges are known to the fine step. Knows nothing of
// the scene: a shot is a function from the aim (degrees as SetAngle takes them) to its end.
#include <functional>
#include <vector>

#include "data/Enums.h"

enum class ShotEnd { Clear, GameOver, Stopped, TimeUp, LeftField };

struct ShotResult {
    ShotEnd end = ShotEnd::Stopped;
    int targets = 0;  // distinct targets hit by the shot
    int cookies = 0;  // cookies broken by the shot
    int points = 0;   // points the shot's contacts scored (before any goal bonus)
};

/// An aim range as one increasing interval; RIGHT runs 90..270 (past 180 SetAngle takes -180..-90).
struct AimRange {
    float from = 0, to = 180;
};

/// A run of clearing angles on the fine grid, both ends clearing, in sweep degrees.
struct AimWindow {
    float from = 0, to = 0;
    int maxTargets = 0;
    /// Width in degrees: every fine sample stands for one step.
    float width(float step) const { return to - from + step; }
};

struct SweepResult {
    std::vector<AimWindow> windows;
    float widthDegrees = 0;  // total width of the windows
    int maxTargets = 0;      // most targets of a clearing shot
    int maxPoints = 0;       // most contact points of a clearing shot
    int maxCookies = 0;      // most cookies broken by one shot, clearing or not
    int shots = 0;           // shots played
    int coarseShots = 0;     // shots of the evenly spaced first pass
    int coarseGameOver = 0;  // of those, shots ended by a game-over block
};

class AngleSweep {
public:
    using Shoot = std::function<ShotResult(float setAngleDegrees)>;

    static AimRange RangeOf(CANNON_DIRECTION dir);
    /// Sweep degrees to the angle SetAngle takes (-180..180).
    static float ToSetAngle(float sweepDegrees);
    /// Runs the sweep. `step` is the resolution, `coarse` the spacing of the first pass.
    static SweepResult Run(AimRange range, float step, float coarse, const Shoot& shoot);
    /// The windows as SetAngle intervals; a window through 180 becomes two.
    static std::vector<AimWindow> AsSetAngles(const std::vector<AimWindow>& windows);
};
