// Every kind whose row names a behaviour build is registered whole: the play scene's block and
// the editor's variant are both made from a shipped level's records, and the records a block
// writes back are the ones it was made from. A row given a new build without a registration fails here, not in a level.
#include <gtest/gtest.h>

#include "data/BlockKinds.h"
#include "data/JsonDataManager.h"
#include "data/MapTableInfo.h"
#include "editor/BehaviourKinds.h"
#include "editor/MapToolTemplates.h"
#include "gameplay/LevelBlocks.h"
#include "objects/BlockBase.h"
#include "objects/BlockBuilds.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/UIEventHandler.h"
#include "support/EngineFixture.h"

namespace {

class BehaviourKindsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BehaviourKinds::Register();
        RegisterObjectTemplates();
        MapToolTemplates::Register();
    }
};

// Every block of `kind` in the shipped levels, with the extra records they pair with, as one
// layout (the levels between them give each field of the records values other than its default).
MapTableInfo AllInLevels(BLOCK_STATE kind) {
    JsonDataManager* data = JsonDataManager::Instance();
    if (data->TotalMapTable.empty()) data->OnLoadJsonData();
    MapTableInfo all;
    for (const auto& [level, entry] : data->TotalMapTable)
        for (const PairedBlock& p : entry.mapData.PairBlocks()) {
            if (p.block->state != kind || p.missingExtra) continue;
            all.Blocks.push_back(*p.block);
            // As the layout writer puts them: the fields nothing reads are written as zeros, and a
            // rotation as the engine keeps it (of unit length; the files round it to 4 places).
            if (p.rotate) all.RotateBlocks.emplace_back(*p.rotate).rot = {0, 0, 0, 0};
            if (p.rail) {
                RailBlockData& rail = all.RailBlocks.emplace_back(*p.rail);
                rail.pos = {};
                rail.rot = rail.rot.normalized();
            }
        }
    return all;
}

}  // namespace

TEST_F(BehaviourKindsTest, EveryBehaviourKindIsMadeInPlayAndEditorAndReadsBackWhatItWrites) {
    int kinds = 0;
    for (const BlockKind& kind : BlockKinds::All()) {
        if (kind.build == BlockBuild::Plain) continue;
        SCOPED_TRACE(EnumName(kind.id));
        ++kinds;
        const BlockBuildEntry* entry = BlockBuilds::Of(kind.build);
        ASSERT_NE(entry, nullptr) << "a behaviour build without a registration";
        if (kind.palette && *kind.palette != MAPTOOL_OBJECT_STATE::Nor) {
            EXPECT_TRUE(entry->paletteKo && entry->paletteEn) << "its palette entry has no caption";
        }

        const MapTableInfo layout = AllInLevels(kind.id);
        ASSERT_FALSE(layout.Blocks.empty()) << "no level has one";
        for (bool editor : {false, true}) {
            SCOPED_TRACE(editor ? "editor" : "play");
            BlockTemplates templates{ObjectTemplates::kBlock, editor, nullptr, {}};
            MapTableInfo written;
            written.Blocks = layout.Blocks;
            int index = 0;
            for (const PairedBlock& records : layout.PairBlocks()) {
                BlockBase* block = LevelBlocks::Make(templates, index, records);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(block->state, kind.id);
                EXPECT_EQ(block->gameObject()->name, eng::Cat("Block_", index++));
                EXPECT_EQ(dynamic_cast<eng::UIEventHandler*>(block) != nullptr, editor) << "the editor's variant";
                if (entry->write) entry->write(*block, written);
            }
            EXPECT_EQ(written, layout) << "the records it writes are not the ones it was made from";
        }
    }
    EXPECT_GT(kinds, 0);  // the loop met the behaviour rows
}

TEST_F(BehaviourKindsTest, ABlockMissingItsExtraRecordIsNotMade) {
    // A rotate entry whose RotateBlocks record is absent: refused by its reader, nothing left.
    MapTableInfo layout;
    layout.Blocks.push_back({{}, eng::Quaternion::identity(), BLOCK_STATE::BLOCK_ROTATE});
    PairedBlock records;
    records.block = &layout.Blocks[0];
    BlockTemplates templates{ObjectTemplates::kBlock, false, nullptr, {}};
    EXPECT_EQ(LevelBlocks::Make(templates, 0, records), nullptr);
    StepFrames(1);
    EXPECT_EQ(eng::GameObject::Find("Block_0"), nullptr);
}
