#pragma once
// Level construction's block making, shared by the play scene and the level editor: one
// block from its record, made from the scene's templates under the scene's block parent and
// named "Block_<n>". The play scene and the editor keep their own block lists.
#include "data/BlockData.h"
#include "data/RailBlockData.h"
#include "data/RotateBlockData.h"
#include "platform/core/Templates.h"

namespace eng {
class GameObject;
}
class BlockBase;
class RailBlock;
class RotateBlock;

struct BlockTemplates {
    eng::Prefab block, gate, rotate, rail;
    eng::GameObject* parent = nullptr;  // BlockParent
};

class LevelBlocks {
public:
    /// A plain block (the plain template at its own scale) or a gate; null when the template
    /// cannot be made. `index` is the number of blocks made before it.
    static BlockBase* Make(const BlockTemplates& t, int index, const BlockData& data);
    /// A rotate block; null (nothing made) when `data` is not BLOCK_ROTATE.
    static RotateBlock* Make(const BlockTemplates& t, int index, const BlockData& data, const RotateBlockData& rData);
    /// A rail block, its container unrotated; null (nothing made) when `data` is not BLOCK_RAIL.
    static RailBlock* Make(const BlockTemplates& t, int index, const BlockData& data, const RailBlockData& rData);
    /// An instance of `prefab` under the parent named "Block_<index>"; with `templateScale`
    /// it keeps the template's own local scale (the add-child step resets it to one).
    static eng::GameObject* NewBlockObject(const BlockTemplates& t, const eng::Prefab& prefab, int index,
                                           bool templateScale);
};
