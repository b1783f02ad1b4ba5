#include "data/ReplayRecord.h"

bool ReplayRecord::BetterThan(const ReplayRecord& other) const {
    if (shotCount() != other.shotCount()) return shotCount() < other.shotCount();
    if (targets != other.targets) return targets > other.targets;
    return points > other.points;
}
