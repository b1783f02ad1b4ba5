// The world table: which world a level belongs to, how many of a world's levels exist, and the
// records a damaged table has to refuse.
#include "data/WorldTable.h"

#include <gtest/gtest.h>

#include "data/JsonDataManager.h"
#include "support/EngineFixture.h"

namespace {

WorldInfo World(int id, int first, int levels = 12) {
    WorldInfo w;
    w.id = id;
    w.first = first;
    w.levels = levels;
    w.name = "W" + std::to_string(id);
    return w;
}

OrderedDictionary<int, TotalLevelTable> Levels(int n) {
    OrderedDictionary<int, TotalLevelTable> t;
    for (int i = 0; i < n; ++i) t.TryAdd(i, TotalLevelTable{});
    return t;
}

}  // namespace

TEST(WorldTableTest, RefusesRecordsThatWouldPutALevelInTwoWorldsOrNone) {
    struct Case {
        const char* what;
        WorldInfo bad;
        const char* fault;
    };
    const Case cases[] = {
        {"a repeated id", World(1, 24), "world 1 repeats an earlier world's id"},
        {"no levels", World(2, 24, 0), "world 2 has no levels"},
        {"a negative first level", World(2, -12), "world 2 starts before level 0"},
        {"an overlap with the world before", World(2, 20), "world 2 starts inside the levels of the world before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldTable t;
        // Out of id order on purpose: the table sorts by id (the first record of an id wins).
        const auto faults = t.Set({World(1, 12), World(0, 0), c.bad});
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        EXPECT_EQ(t.All().size(), 2u);
        EXPECT_EQ(t.WorldOf(5), 0);
        EXPECT_EQ(t.WorldOf(12), 1);
        EXPECT_EQ(t.WorldOf(24), -1);
    }
}

TEST(WorldTableTest, ALevelsWorldComesFromItsNumberAndCountsOnlyLevelsThatExist) {
    WorldTable t;
    ASSERT_TRUE(t.Set({World(0, 0), World(1, 12), World(2, 24)}).empty());
    const struct { int level, world; } of[] = {{0, 0}, {11, 0}, {12, 1}, {23, 1}, {35, 2}, {36, -1}, {-1, -1}};
    for (const auto& c : of) EXPECT_EQ(t.WorldOf(c.level), c.world) << "level " << c.level;
    // 30 levels: the third world has 6 of its 12, a fourth would have none.
    const auto levels = Levels(30);
    EXPECT_EQ(t.LevelsPresent(0, levels), 12);
    EXPECT_EQ(t.LevelsPresent(2, levels), 6);
    EXPECT_EQ(t.LevelsPresent(7, levels), 0);
    EXPECT_EQ(t.Shown(levels), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(t.Shown(Levels(24)), (std::vector<int>{0, 1}));
}

class ShippedWorldsTest : public testing_support::EngineFixture {};

TEST_F(ShippedWorldsTest, SixWorldsOfTwelveWithTheSixthWaitingForItsLevels) {
    JsonDataManager& data = *JsonDataManager::Instance();
    data.OnLoadJsonData();
    EXPECT_TRUE(data.LoadErrors().empty()) << data.LoadErrors().front();
    const auto& all = data.worlds.All();
    ASSERT_EQ(all.size(), 6u);
    for (const WorldInfo& w : all) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.first, 12 * w.id);
        EXPECT_EQ(w.levels, 12);
        EXPECT_FALSE(w.name.empty());
        EXPECT_FALSE(w.nameKo.empty());
        EXPECT_FALSE(w.props.empty());
    }
    // Every level the game has belongs to a shown world with its whole count.
    const int levels = static_cast<int>(data.TotalMapTable.Count());
    const auto shown = data.worlds.Shown(data.TotalMapTable);
    ASSERT_EQ(static_cast<int>(shown.size()), (levels + 11) / 12);
    int counted = 0;
    for (int id : shown) counted += data.worlds.LevelsPresent(id, data.TotalMapTable);
    EXPECT_EQ(counted, levels);
    for (int level = 0; level < levels; ++level) EXPECT_GE(data.worlds.WorldOf(level), 0) << level;
}
