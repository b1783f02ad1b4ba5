#pragma once
// The marker on each collider piece of a block: which block the piece belongs to, and the
// piece's tag for the kind the block takes.
#include "data/Enums.h"
#include "platform/core/Component.h"

class BlockBase;

class BlockObject : public eng::Component {
public:
    /// The owning block; found on the parent object once and then kept.
    eng::Ref<BlockBase> parentBlock;

    /// The block this piece belongs to: the parent object's block, or, for a block whose
    /// collider sits on its own object, that block; null when there is none.
    BlockBase* GetBlock();
    /// Tags the piece with the kind's tag ("Target", "Block"); a kind without one leaves the
    /// template's tag.
    void SetTag(BLOCK_STATE state);
};
