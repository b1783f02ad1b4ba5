#pragma once
// One level layout.
#include <string>
#include <vector>

#include "data/BlockData.h"
#include "data/CookieData.h"
#include "data/Enums.h"
#include "data/RailBlockData.h"
#include "data/RotateBlockData.h"
#include "platform/core/Math.h"

/// One entry of Blocks with the extra record it pairs with (null when it stands alone, or when
/// the layout lacks the record it should have).
struct PairedBlock {
    const BlockData* block = nullptr;
    const RotateBlockData* rotate = nullptr;
    const RailBlockData* rail = nullptr;
    bool missingExtra = false;  // a rotate or rail entry without its record
};

struct MapTableInfo {
    int Stage = 0;  // the layout's key
    eng::Vector3 BallPos;
    CANNON_DIRECTION dir = CANNON_DIRECTION::BOTTOM;
    eng::Vector3 GoalPos;  // midway between the basket walls, at their foot
    float GoalWidth = 0.15f;
    float GoalHeigth = 0.2f;
    std::vector<BlockData> Blocks;
    std::vector<RotateBlockData> RotateBlocks;  // one per BLOCK_ROTATE entry of Blocks, in order
    std::vector<RailBlockData> RailBlocks;      // one per BLOCK_RAIL entry of Blocks, in order
    std::vector<CookieData> Cookies;

    template <class V>
    void Fields(V& v) {
        v("Stage", Stage);
        v("BallPos", BallPos);
        v("dir", dir);
        v("GoalPos", GoalPos);
        v("GoalWidth", GoalWidth);
        v("GoalHeigth", GoalHeigth);
        v("Blocks", Blocks);
        v("RotateBlocks", RotateBlocks);
        v("RailBlocks", RailBlocks);
        v("Cookies", Cookies);
    }
    bool operator==(const MapTableInfo&) const = default;

    /// Walks Blocks in order: the n-th rotate entry takes RotateBlocks[n], the n-th rail entry
    /// RailBlocks[n]; every other entry stands alone. Pointers are into this layout.
    std::vector<PairedBlock> PairBlocks() const;
    /// Empty when the extra lists match the rotate and rail entries one for one; else why not.
    std::string PairingProblem() const;
    /// Why the layout cannot be played, each with its place ("Blocks[3].state: 999 is not a
    /// block kind"): unnamed block kinds or cannon sides, a basket without width or height.
    /// Empty when it can.
    std::vector<std::string> PlayProblems() const;
    /// True when some block is a target (a level is expected to have one; without, it still
    /// plays, its gold gauge stays empty).
    bool HasTarget() const;
};
