#pragma once
// The player model: a player who knows the level, aims at the best point and misses it by a
// Gaussian error (0.5 degrees with keys, 1 with a mouse, 2 with a finger). Built on a sweep's
// clearing windows: every fine sample that clears stands for one step of aim around it.
#include <vector>

#include "AngleSweep.h"

/// One kind of player on one moment of a level.
struct AimOdds {
    float sigma = 0;  // the aim error, degrees
    float aim = 0;    // the best aim, as SetAngle takes it
    double shot = 0;  // chance that one shot at it clears
    double ten = 0;   // chance that one of ten shots clears
};

/// What the model says of one moment of a level.
struct PlayerFigures {
    float widest = 0;  // the widest single window, degrees
    bool twoWays = false;
    std::vector<AimOdds> odds;  // one per PlayerModel::kSigmas
    /// The odds for `sigma`; null when the model was not asked for it.
    const AimOdds* For(float sigma) const;
};

class PlayerModel {
public:
    static constexpr float kSigmas[] = {0.5f, 1.0f, 2.0f};
    /// Windows this wide or wider count as a way to solve the level.
    static constexpr float kWayDegrees = 1.0f;
    /// Two ways are different when this many degrees of missing aims lie between them.
    static constexpr float kWaysApart = 5.0f;

    /// The figures of a sweep (windows in sweep degrees on `range`, sampled every `step`).
    static PlayerFigures Of(const std::vector<AimWindow>& windows, float step, AimRange range);
    /// Chance that a shot aimed at `aim` (sweep degrees) with error `sigma` clears. The aim
    /// control stops at the range's ends, so an error past an end shoots along that end.
    static double ShotChance(const std::vector<AimWindow>& windows, float step, AimRange range, double aim,
                             double sigma);
    /// The aim (sweep degrees, inside the range) with the best ShotChance.
    static double BestAim(const std::vector<AimWindow>& windows, float step, AimRange range, double sigma);
};
