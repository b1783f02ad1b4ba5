// The contact sheet's groups: the levels by world, in the table's order, each group naming its
// world and the levels it shows; levels of no world after them; no table, no bands.
#include <gtest/gtest.h>

#include "ContactSheet.h"

namespace {

std::vector<SheetTile> Tiles(int n) {
    std::vector<SheetTile> tiles(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) tiles[static_cast<size_t>(i)].level = i;
    return tiles;
}

std::vector<int> Levels(const ContactSheet::Group& g) {
    std::vector<int> out;
    for (const SheetTile* t : g.tiles) out.push_back(t->level);
    return out;
}

// Worlds of four levels: 0-3 and 4-7, listed out of order; a third (8-11) has no level here.
const char* const kWorlds = R"({"data":[{"id":1,"first":4,"levels":4,"name":"Second","color":"#FF7FAE"},)"
                            R"({"id":0,"first":0,"levels":4,"name":"First","color":"#5CC98A"},)"
                            R"({"id":2,"first":8,"levels":4,"name":"Third"}]})";

}  // namespace

TEST(ContactSheetTest, GroupsTheLevelsByWorldUnderBandsNamingThem) {
    const auto tiles = Tiles(6);
    const auto groups = ContactSheet::GroupTiles(tiles, ContactSheet::Grouping::ByWorld, kWorlds);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].title, "World 1 · First   levels 1-4");
    EXPECT_EQ(groups[0].color, "#5CC98A");
    EXPECT_EQ(Levels(groups[0]), (std::vector<int>{0, 1, 2, 3}));
    // The second world has two of its four levels: the band says which.
    EXPECT_EQ(groups[1].title, "World 2 · Second   levels 5-6");
    EXPECT_EQ(Levels(groups[1]), (std::vector<int>{4, 5}));
}

TEST(ContactSheetTest, LevelsOfNoWorldFollowAndNoTableMeansOneGroupWithoutABand) {
    const auto tiles = Tiles(14);
    auto groups = ContactSheet::GroupTiles(tiles, ContactSheet::Grouping::ByWorld, kWorlds);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[3].title, "Levels of no world");
    EXPECT_EQ(Levels(groups[3]), (std::vector<int>{12, 13}));
    for (const char* table : {"", "{\"data\":[", "{\"data\":[]}"}) {
        SCOPED_TRACE(table);
        groups = ContactSheet::GroupTiles(tiles, ContactSheet::Grouping::ByWorld, table);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_TRUE(groups[0].title.empty());
        EXPECT_EQ(groups[0].tiles.size(), 14u);
    }
    groups = ContactSheet::GroupTiles(tiles, ContactSheet::Grouping::None, kWorlds);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_TRUE(groups[0].title.empty());
}
