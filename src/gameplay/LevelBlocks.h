#pragma once
// Level construction's block making, shared by the play scene and the level editor: one
// block from its record, made from the scene's templates under the scene's block parent and
// named "Block_<n>". The play scene and the editor keep their own block lists.
#include <utility>
#include <vector>

#include "data/BlockData.h"
#include "data/BlockKinds.h"
#include "data/RailBlockData.h"
#include "data/RotateBlockData.h"
#include "platform/core/Templates.h"

namespace eng {
class GameObject;
}
class BlockBase;
class RailBlock;
class RotateBlock;
struct PairedBlock;

struct BlockTemplates {
    /// The plain kinds' template.
    eng::Prefab block;
    /// Which template of a behaviour kind (objects/BlockBuilds) a block is made from: the
    /// editor's variant or the play scene's.
    bool editorVariant = false;
    eng::GameObject* parent = nullptr;  // BlockParent
    /// Templates the scene names itself for a build (its GatePrefab, RotatePrefab, RailPrefab);
    /// a build not named here is made from the template its entry registered.
    std::vector<std::pair<BlockBuild, eng::Prefab>> named;

    /// The template a block of `build` is made from; empty when none is known.
    eng::Prefab For(BlockBuild build) const;
};

class LevelBlocks {
public:
    /// A block of any kind from its layout record and the extra record paired with it: a plain
    /// kind from the plain template at its own scale, a behaviour kind from its build's template,
    /// taking its records as its entry says. Null when the template cannot be made or the
    /// records are not the ones the kind needs (nothing is left behind then).
    static BlockBase* Make(const BlockTemplates& t, int index, const PairedBlock& records);
    /// A block whose kind keeps no extra record (a plain kind or a gate); null when the template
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
