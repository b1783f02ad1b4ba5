// Layout records: the block pairing walk, defaults of absent members, and the shipped layout
// file surviving a write and a re-read.
#include <gtest/gtest.h>

#include "data/MapTableInfo.h"
#include "data/SerializableDictionary.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonUtility.h"

using eng::JsonUtility;

namespace {

// Only the kind is set, because pairing looks at kinds and order.
BlockData Block(BLOCK_STATE s) {
    BlockData b;
    b.state = s;
    return b;
}

}  // namespace

// Rotate and rail records lie in lists of their own, without a reference to their block. The nth
// rail block takes the nth rail record, so here blocks 0 and 3 get rail records 0 and 1, and block
// 2 gets rotate record 0.
TEST(MapTableInfo, PairsRotateAndRailRecordsInBlockOrder) {
    MapTableInfo m;
    m.Blocks = {Block(BLOCK_STATE::BLOCK_RAIL), Block(BLOCK_STATE::TARGET), Block(BLOCK_STATE::BLOCK_ROTATE),
                Block(BLOCK_STATE::BLOCK_RAIL)};
    m.RotateBlocks.resize(1);
    m.RailBlocks.resize(2);
    // The entries point into m's own lists, so they hold only while those lists are unchanged; p
    // is fetched again after the removal below.
    auto p = m.PairBlocks();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].rail, &m.RailBlocks[0]);
    EXPECT_EQ(p[1].rail, nullptr);
    EXPECT_EQ(p[1].rotate, nullptr);
    EXPECT_EQ(p[2].rotate, &m.RotateBlocks[0]);
    EXPECT_EQ(p[3].rail, &m.RailBlocks[1]);
    for (const auto& e : p) EXPECT_FALSE(e.missingExtra);
    // The rail records get a move time before PairingProblem is asked; the pairing above did
    // without one.
    m.RailBlocks[0].moveTime = m.RailBlocks[1].moveTime = 1;
    EXPECT_EQ(m.PairingProblem(), "");

    // A layout that lacks a record flags the entry instead of reading past the list.
    m.RailBlocks.pop_back();
    p = m.PairBlocks();
    // The first rail block still takes the remaining record, so the shortage shows at the last
    // one.
    EXPECT_TRUE(p[3].missingExtra);
    EXPECT_EQ(p[3].rail, nullptr);
    EXPECT_EQ(m.PairingProblem(), "2 rail blocks but 1 RailBlocks records");
}

TEST(MapTableInfo, AbsentMembersTakeTheRecordDefaults) {
    MapTableInfo m;
    std::string err;
    ASSERT_TRUE(JsonUtility::FromJson(
        R"({"Stage":4,"Blocks":[{"pos":{"x":1,"y":2,"z":0}}],"RailBlocks":[{"moveTime":1}],"RotateBlocks":[{}]})", m,
        &err))
        << err;
    EXPECT_FLOAT_EQ(m.GoalWidth, 0.15f);
    EXPECT_FLOAT_EQ(m.GoalHeigth, 0.2f);
    EXPECT_EQ(m.dir, CANNON_DIRECTION::BOTTOM);
    // Defaults apply inside list entries as well: this block gives only a position, and the empty
    // rotate record gives nothing at all.
    ASSERT_EQ(m.Blocks.size(), 1u);
    EXPECT_EQ(m.Blocks[0].state, BLOCK_STATE::BLOCK_MIDDLE);
    EXPECT_EQ(m.Blocks[0].rot, eng::Quaternion::identity());
    EXPECT_EQ(m.RailBlocks[0].state, BLOCK_STATE::BLOCK_MIDDLE);
    EXPECT_EQ(m.RotateBlocks[0].state, BLOCK_STATE::BLOCK_MIDDLE);
    EXPECT_EQ(m.RotateBlocks[0].axis, ROTATE_AXIS::CENTER);
}

TEST(MapTableInfo, EnumerationsAreStoredAsTheirNumbers) {
    BlockData b;
    b.state = BLOCK_STATE::BLOCK_RAIL;
    // The whole text is compared, so it also fixes the member names and their order in stored
    // files.
    EXPECT_EQ(JsonUtility::ToJson(b), R"({"pos":{"x":0,"y":0,"z":0},"rot":{"x":0,"y":0,"z":0,"w":1},"state":10})");
    BlockData back;
    // A number written with a fraction of zero is accepted as an integer, and 5 is BLOCK_GAMEOVER.
    ASSERT_TRUE(JsonUtility::FromJson(R"({"state":5.0})", back));
    EXPECT_EQ(back.state, BLOCK_STATE::BLOCK_GAMEOVER);
}

TEST(MapTableInfo, ShippedLayoutFileSurvivesWriteAndReread) {
    auto text = eng::Resources::LoadText("JsonData/MapTable");
    ASSERT_TRUE(text);
    SerializableDictionary<int, MapTableInfo> first, second;
    std::string err;
    ASSERT_TRUE(JsonUtility::FromJson(*text, first, &err)) << err;
    ASSERT_GT(first.Count(), 0u);
    std::string written = JsonUtility::ToJson(first);
    EXPECT_EQ(written.find('\n'), std::string::npos);
    EXPECT_EQ(written.rfind(R"({"keys":[)", 0), 0u);
    ASSERT_TRUE(JsonUtility::FromJson(written, second, &err)) << err;
    ASSERT_EQ(second.Count(), first.Count());
    // Compared by position, so a change in the order of the layouts fails as well as a change in
    // their content.
    for (std::size_t i = 0; i < first.Count(); ++i) {
        EXPECT_EQ(second.EntryAt(i).first, first.EntryAt(i).first);
        EXPECT_EQ(second.EntryAt(i).second, first.EntryAt(i).second) << "layout " << first.EntryAt(i).first;
    }
    // Writing what was read back gives the same bytes, so repeated saves do not let float values
    // drift.
    EXPECT_EQ(JsonUtility::ToJson(second), written);  // writing is stable

    // The default basket width is written as it was typed.
    MapTableInfo plain;
    EXPECT_NE(JsonUtility::ToJson(plain).find(R"("GoalWidth":0.15,"GoalHeigth":0.2,)"), std::string::npos);
}
