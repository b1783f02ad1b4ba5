#pragma once
// Where to aim on each level: the clearing windows levelcheck measured (SetAngle degrees, at
// the first moment after the level is built), and from them a clearing aim, a near miss just
// outside a window, or a wild aim anywhere the cannon turns (now and then beyond its range).
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AngleSweep.h"
#include "LevelReport.h"

enum class AimKind { Clear, Near, Wild };

const char* AimKindName(AimKind kind);

class AimBook {
public:
    /// Reads a levelcheck --json report; false with `error`.
    bool Load(const std::string& reportText, std::string& error);
    /// Levels in the report, in order.
    std::vector<int> Levels() const;
    bool Has(int level) const { return levels_.count(level) != 0; }
    /// Whether the level has moving pieces (its windows hold only right after it is built).
    bool Moving(int level) const;
    /// An aim of `kind` for `level`, in SetAngle degrees. `attempt` picks another window and
    /// another point inside it on each clearing attempt, starting with the widest window.
    float Aim(int level, AimKind kind, int attempt, std::mt19937& rng) const;

private:
    const LevelReport* Find(int level) const;
    std::map<int, LevelReport> levels_;
};
