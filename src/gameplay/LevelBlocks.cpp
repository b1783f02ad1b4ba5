#include "gameplay/LevelBlocks.h"

#include "data/BlockKinds.h"
#include "objects/BlockBase.h"
#include "objects/RailBlock.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

eng::GameObject* LevelBlocks::NewBlockObject(const BlockTemplates& t, const eng::Prefab& prefab, int index,
                                             bool templateScale) {
    eng::GameObject* go = prefab.Instantiate(nullptr);
    if (!go) return nullptr;
    eng::Vector3 scale = go->transform()->localScale;  // the template's own scale
    if (t.parent) eng::AddChild(t.parent, go);
    if (templateScale) go->transform()->localScale = scale;
    go->name = eng::Cat("Block_", index);
    return go;
}

BlockBase* LevelBlocks::Make(const BlockTemplates& t, int index, const BlockData& data) {
    const bool gate = BlockKinds::Of(data.state).build == BlockBuild::Gate;
    eng::GameObject* go = NewBlockObject(t, gate ? t.gate : t.block, index, !gate);
    BlockBase* block = go ? go->GetComponent<BlockBase>() : nullptr;
    if (block) block->SetBlock(data.pos, data.rot, data.state);
    return block;
}

RotateBlock* LevelBlocks::Make(const BlockTemplates& t, int index, const BlockData& data,
                               const RotateBlockData& rData) {
    if (BlockKinds::Of(data.state).build != BlockBuild::Rotate) return nullptr;
    eng::GameObject* go = NewBlockObject(t, t.rotate, index, false);
    auto* block = go ? go->GetComponent<RotateBlock>() : nullptr;
    if (!block) return nullptr;
    block->SetBlock(data.pos, data.rot, data.state);
    block->SetAxis(rData.axis, rData.rotateTime);
    return block;
}

RailBlock* LevelBlocks::Make(const BlockTemplates& t, int index, const BlockData& data, const RailBlockData& rData) {
    if (BlockKinds::Of(data.state).build != BlockBuild::Rail) return nullptr;
    eng::GameObject* go = NewBlockObject(t, t.rail, index, false);
    auto* block = go ? go->GetComponent<RailBlock>() : nullptr;
    if (!block) return nullptr;
    block->SetBlock(data.pos, eng::Quaternion::identity(), data.state);
    block->SetRailObject(rData.rot, rData.state, rData.railAngle, rData.railLength, rData.moveTime);
    return block;
}
