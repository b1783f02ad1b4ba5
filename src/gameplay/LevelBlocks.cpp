#include "gameplay/LevelBlocks.h"

#include "data/MapTableInfo.h"
#include "objects/BlockBase.h"
#include "objects/BlockBuilds.h"
#include "objects/RailBlock.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

eng::Prefab BlockTemplates::For(BlockBuild build) const {
    if (build == BlockBuild::Plain) return block;
    for (const auto& [b, prefab] : named)
        if (b == build && prefab) return prefab;
    const BlockBuildEntry* e = BlockBuilds::Of(build);
    if (!e) return {};
    const char* name = editorVariant ? e->editorTemplate : e->playTemplate;
    return name ? eng::Prefab(name) : eng::Prefab();
}

eng::GameObject* LevelBlocks::NewBlockObject(const BlockTemplates& t, const eng::Prefab& prefab, int index,
                                             bool templateScale) {
    eng::GameObject* go = prefab.Instantiate(nullptr);
    if (!go) return nullptr;
    // Read before AddChild, which resets the scale to one; reading it afterwards would lose the
    // template's size.
    eng::Vector3 scale = go->transform()->localScale;  // the template's own scale
    if (t.parent) eng::AddChild(t.parent, go);
    if (templateScale) go->transform()->localScale = scale;
    go->name = eng::Cat("Block_", index);
    return go;
}

BlockBase* LevelBlocks::Make(const BlockTemplates& t, int index, const PairedBlock& records) {
    const BlockData& data = *records.block;
    const BlockBuild build = BlockKinds::Of(data.state).build;
    const BlockBuildEntry* entry = BlockBuilds::Of(build);
    if (build != BlockBuild::Plain && !entry) {
        eng::Log::Once(eng::LogLevel::Error, "level-blocks-unregistered",
                       eng::Cat("LevelBlocks: no build registered for block kind ", EnumName(data.state)));
        return nullptr;
    }
    eng::GameObject* go = NewBlockObject(t, t.For(build), index, build == BlockBuild::Plain);
    BlockBase* block = go ? go->GetComponent<BlockBase>() : nullptr;
    if (!block) return nullptr;
    if (entry && entry->place) {
        if (!entry->place(*block, records)) {
            eng::Destroy(go);
            return nullptr;
        }
    } else {
        block->SetBlock(data.pos, data.rot, data.state);
    }
    return block;
}

BlockBase* LevelBlocks::Make(const BlockTemplates& t, int index, const BlockData& data) {
    // A kind that keeps an extra record, met without one, is made as a plain block of its kind.
    const BlockBuildEntry* entry = BlockBuilds::OfKind(data.state);
    if (entry && entry->write) {
        eng::GameObject* go = NewBlockObject(t, t.block, index, true);
        BlockBase* block = go ? go->GetComponent<BlockBase>() : nullptr;
        if (block) block->SetBlock(data.pos, data.rot, data.state);
        return block;
    }
    PairedBlock records;
    records.block = &data;
    return Make(t, index, records);
}

RotateBlock* LevelBlocks::Make(const BlockTemplates& t, int index, const BlockData& data,
                               const RotateBlockData& rData) {
    if (BlockKinds::Of(data.state).build != BlockBuild::Rotate) return nullptr;
    PairedBlock records;
    records.block = &data;
    records.rotate = &rData;
    return dynamic_cast<RotateBlock*>(Make(t, index, records));
}

RailBlock* LevelBlocks::Make(const BlockTemplates& t, int index, const BlockData& data, const RailBlockData& rData) {
    if (BlockKinds::Of(data.state).build != BlockBuild::Rail) return nullptr;
    PairedBlock records;
    records.block = &data;
    records.rail = &rData;
    return dynamic_cast<RailBlock*>(Make(t, index, records));
}
