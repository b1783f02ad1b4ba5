#pragma once
// The tallies of an attempt and the rules that score them: targets hit this shot (each once,
// its kind's points x its hit number), the points of the other blocks by kind, bounces, the goal bonus, and
// taking a used-up shot's points back. Knows no scene object but the blocks it was handed.
#include <vector>

#include "data/Enums.h"
#include "platform/core/Object.h"

class BlockBase;

class PlayScore {
public:
    int TotalPoint = 0;
    int crashPoint = 0;  ///< points of the shot under way (taken back if it is used up)
    int bounceCnt = 0;
    int targetMax = 0;                           ///< target blocks of the level
    std::vector<eng::Ref<BlockBase>> CrashList;  ///< targets hit this shot, in order

    /// A target touched: its hit number (from 1) the first time this shot, else 0.
    int HitTarget(BlockBase* block);
    /// Another block touched: the points of its kind for each target hit so far.
    void TouchBlock(BLOCK_STATE kind);
    void AddCrashPoint(int point);
    /// TotalPoint = crashPoint - 100 x shots + 600.
    void AddGoalBonus(int shots);
    /// A used-up shot scores nothing.
    void TakeBackShot();
    /// A new shot: no bounces, no targets hit.
    void ClearShot();
    /// A new attempt: no points, no bounces.
    void ClearPoint();
    int hits() const { return static_cast<int>(CrashList.size()); }
    /// Hits of this shot over the level's targets (0 in a level without targets).
    float TargetRatio() const;
};
