#pragma once
// How a block of a behaviour kind (a BlockBuild other than Plain) is made, read and written: its
// play template, the level editor's variant of it, how the block made from either takes its
// layout records, the extra record it writes back, and its editor palette caption. One entry per
// build, registered at start by editor/BehaviourKinds.cpp (the one layer that sees the play
// classes and the editor's variants together); the template registration, the level builder
// (gameplay/LevelBlocks), the layout writer and the editor's palette find them here.
#include <vector>

#include "data/BlockKinds.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class BlockBase;
struct MapTableInfo;
struct PairedBlock;

struct BlockBuildEntry {
    using MakeFn = eng::GameObject* (*)(eng::Transform* parent);
    BlockBuild build = BlockBuild::Plain;
    const char* playTemplate = nullptr;  // registered under this name by RegisterObjectTemplates
    MakeFn makePlay = nullptr;
    const char* editorTemplate = nullptr;  // registered by MapToolTemplates::Register
    MakeFn makeEditor = nullptr;
    /// The block made from either template takes its layout record and the extra record paired
    /// with it; false when the records are not the ones it needs (the block stays as made).
    bool (*place)(BlockBase& block, const PairedBlock& records) = nullptr;
    /// Appends the extra record of a placed block to `layout`; null for a build that keeps none.
    void (*write)(const BlockBase& block, MapTableInfo& layout) = nullptr;
    /// The caption of the editor palette entry that places it (the row's `palette`).
    const char* paletteKo = nullptr;
    const char* paletteEn = nullptr;
};

class BlockBuilds {
public:
    /// Adds the entry of `entry.build`, or replaces the one registered before. Called at start,
    /// before any scene or worker thread reads the table.
    static void Register(const BlockBuildEntry& entry);
    /// The entry of `build`; null for Plain and for a build nobody registered.
    static const BlockBuildEntry* Of(BlockBuild build);
    /// The entry of kind `kind`'s build (null for the plain kinds).
    static const BlockBuildEntry* OfKind(BLOCK_STATE kind) { return Of(BlockKinds::Of(kind).build); }
    /// Every entry, in the order registered.
    static const std::vector<BlockBuildEntry>& All();
};
