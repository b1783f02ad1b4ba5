#include "data/JsonDataManager.h"

#include <gtest/gtest.h>

#include <set>

#include "DataTestSupport.h"
#include "platform/core/LogHooks.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonUtility.h"
#include "support/EngineFixture.h"

using eng::JsonUtility;
using testing_support::EngineFixture;

namespace {

// Keeps the dictionary's iteration order. Comparing with {12, 3, 7} therefore checks that file
// order survives, not just which keys exist.
std::vector<int> Keys(const auto& dict) {
    std::vector<int> k;
    for (const auto& [key, value] : dict) k.push_back(key);
    return k;
}

}  // namespace

class JsonDataManagerTest : public EngineFixture {
protected:
    // The base fixture is set up first and the root changed second; TearDown undoes the two in
    // reverse, so the old roots are back before the base fixture is taken down.
    void SetUp() override {
        EngineFixture::SetUp();
        root_.emplace(std::filesystem::path(GAME_TEST_FIXTURES) / "data");
    }
    void TearDown() override {
        root_.reset();
        EngineFixture::TearDown();
    }
    // Reads what is really on disk instead of trusting the manager's memory. A missing or
    // unreadable file is recorded as a failure and gives an empty dictionary; the `text &&` test
    // keeps the missing case from being dereferenced.
    SerializableDictionary<int, MapTableInfo> ReadSaveFile() {
        SerializableDictionary<int, MapTableInfo> saved;
        auto text = eng::ReadFile(dataDir / "save.txt");
        EXPECT_TRUE(text);
        std::string err;
        EXPECT_TRUE(text && JsonUtility::FromJson(*text, saved, &err)) << err;
        return saved;
    }
    // The smallest layout a save test needs: goalX marks which version was written, and all else
    // keeps the record defaults.
    MapTableInfo Layout(int stage, float goalX) {
        MapTableInfo m;
        m.Stage = stage;
        m.GoalPos = {goalX, -0.98f, 0};
        return m;
    }
    // Optional so that the root is switched inside SetUp and restored inside TearDown, not when
    // the fixture object is built and destroyed.
    std::optional<ScopedResourceRoot> root_;
};

TEST_F(JsonDataManagerTest, IsASingleton) {
    JsonDataManager* m = JsonDataManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(JsonDataManager::Instance(), m);
    EXPECT_TRUE(m->mapDic.empty());  // empty until loaded
}

TEST_F(JsonDataManagerTest, LoadsTablesFirstRecordWinningAndJoinsLevelsToLayouts) {
    JsonDataManager& m = *JsonDataManager::Instance();
    m.OnLoadJsonData();
    // Level 3 names a layout the file does not have: reported, so the game can say so.
    ASSERT_EQ(m.LoadErrors().size(), 1u);
    EXPECT_NE(m.LoadErrors()[0].find("JsonData/LevelInfo: level 3 names layout 99"), std::string::npos);
    EXPECT_EQ(Keys(m.mapDic), (std::vector<int>{12, 3, 7}));
    EXPECT_EQ(Keys(m.mapDicSave), (std::vector<int>{12, 3, 7}));
    // Level 1 appears twice: the first record (layout 3) wins. Level 3 names layout 99, which
    // does not exist: one level fewer, the others keep their numbers.
    EXPECT_EQ(Keys(m.LevelDic), (std::vector<int>{0, 1, 2, 3}));
    // The level number is the key and Stage is the layout number, so level 1 plays layout 3.
    EXPECT_EQ(m.LevelDic.Find(1)->Stage, 3);
    // LevelDic keeps all four records while the joined table drops level 3, so their counts differ
    // exactly when a layout is missing.
    EXPECT_EQ(Keys(m.TotalMapTable), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.TotalMapTable.Find(1)->mapData.Stage, 3);
    EXPECT_EQ(m.TotalMapTable.Find(2)->info.ClearPoint, 200);
    EXPECT_FLOAT_EQ(m.TotalMapTable.Find(1)->mapData.GoalWidth, 0.15f);  // absent in the file
    // The fourth block is a rail block, and pairing must hand it its own rail record; a wrong join
    // would give null or another angle.
    EXPECT_EQ(m.TotalMapTable.Find(2)->mapData.PairBlocks()[3].rail->railAngle, -45);

    EXPECT_EQ(m.SkinDic.Count(), 6u);
    EXPECT_EQ(m.SkinDic.Find(5)->index, 0);  // the second id 5 is ignored
    // A repeated key is only logged: LoadErrors above still holds just the missing layout.
    EXPECT_TRUE(Logged("a second record with key 5 is ignored"));
    EXPECT_EQ(m.CRDic.Find(1)->reward, 50);
}

TEST_F(JsonDataManagerTest, TrailPresetsBecomeGradientsWithTheirOwnKeyCounts) {
    JsonDataManager& m = *JsonDataManager::Instance();
    m.OnLoadJsonData();
    const eng::Gradient* g = m.ballTrailPresetDic.Find(0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->colorKeys().size(), 3u);
    ASSERT_EQ(g->alphaKeys().size(), 2u);
    EXPECT_EQ(g->colorKeys()[1].color, (eng::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(g->colorKeys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(g->alphaKeys()[1].alpha, 0);
    EXPECT_FLOAT_EQ(g->alphaKeys()[1].time, 1);
    // Time 0.25 lies halfway to the green key at 0.5, so red and green are both 0.5. Alpha has its
    // own keys and falls from 1 to 0 over the whole range, giving 1 - 0.25 = 0.75.
    eng::Color mid = g->Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.75f);

    // Trails are looked up by the ball they name, not by their own record id.
    EXPECT_EQ(m.BallTrailNum(2), 1);  // two records name ball 2: the first one counts
    EXPECT_EQ(m.BallTrailNum(0), 0);
    EXPECT_EQ(m.BallTrailNum(1), -1);  // no record: no trail
}

TEST_F(JsonDataManagerTest, SecondLoadAddsNothingAndResetsTheSnapshot) {
    JsonDataManager& m = *JsonDataManager::Instance();
    m.OnLoadJsonData();
    // Puts layout 40 into the manager between two loads, so the second load has something to keep
    // in mapDic and something to drop from mapDicSave.
    ASSERT_TRUE(m.SaveData(Layout(40, 0.3f)));
    m.OnLoadJsonData();
    EXPECT_EQ(Keys(m.mapDic), (std::vector<int>{12, 3, 7, 40}));  // the editor's layout stays
    EXPECT_EQ(Keys(m.mapDicSave), (std::vector<int>{12, 3, 7}));  // the shipped file only
    EXPECT_EQ(Keys(m.TotalMapTable), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.SkinDic.Count(), 6u);
    EXPECT_EQ(m.ballTrailPresetDic.Count(), 2u);
    // Trails are keyed by record id, so all three stay even though two name the same ball.
    EXPECT_EQ(m.trailDic.Count(), 3u);
}

TEST_F(JsonDataManagerTest, SaveReplacesInPlaceOrAppendsAndWritesEveryLayout) {
    JsonDataManager& m = *JsonDataManager::Instance();
    // No layout loaded yet: saving loads the tables first.
    ASSERT_TRUE(m.SaveData(Layout(12, 1.25f)));
    auto saved = ReadSaveFile();
    EXPECT_EQ(Keys(saved), (std::vector<int>{12, 3, 7}));
    // Layout 12 was replaced under its key and kept its first place in the order; a remove and add
    // would have moved it to the end.
    EXPECT_FLOAT_EQ(saved.Find(12)->GoalPos.x, 1.25f);
    // The untouched layouts must reach the file whole, since each save rewrites all of them.
    EXPECT_EQ(*saved.Find(7), *m.mapDic.Find(7));

    ASSERT_TRUE(m.SaveData(Layout(5, -0.5f)));
    saved = ReadSaveFile();
    EXPECT_EQ(Keys(saved), (std::vector<int>{12, 3, 7, 5}));
    EXPECT_FLOAT_EQ(saved.Find(5)->GoalPos.x, -0.5f);
    EXPECT_EQ(Keys(m.mapDicSave), (std::vector<int>{12, 3, 7, 5}));
    auto text = eng::ReadFile(dataDir / "save.txt");
    EXPECT_EQ(text->find('\n'), std::string::npos);  // compact
    // The comma after 0.15 is part of the search: it rules out a float printed with extra digits,
    // such as 0.15000000596.
    EXPECT_NE(text->find(R"("GoalWidth":0.15,)"), std::string::npos);
}

TEST_F(JsonDataManagerTest, AFailedSaveIsReportedAndKeepsTheLayout) {
    JsonDataManager& m = *JsonDataManager::Instance();
    m.OnLoadJsonData();
    // A folder standing where the file should go makes the write fail.
    std::filesystem::create_directories(dataDir / "save.txt" / "x");
    // The result tells about the write only. The edit is already in mapDic, so a failed write does
    // not lose it.
    EXPECT_FALSE(m.SaveData(Layout(8, 0)));
    EXPECT_TRUE(m.mapDic.ContainsKey(8));
    EXPECT_TRUE(Logged("Could not write the layout save file"));
}

TEST(ShippedData, LoadsCleanlyAndFitsTheSkinAndTrailRules) {
    JsonDataManager m;  // standalone: the tables need no scene
    std::vector<std::string> errors;
    // Collects every message above Info. The hook refers to a local list, so the old one is put
    // back before the checks and before that list goes away.
    auto old = eng::Log::SetHook([&](eng::LogLevel l, const std::string& s) {
        if (l != eng::LogLevel::Info) errors.push_back(s);
    });
    m.OnLoadJsonData();
    eng::Log::SetHook(old);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(m.TotalMapTable.Count(), 5u);
    // Equal counts mean that every level found its layout. With the loop below, the keys are
    // exactly 0 to Count - 1.
    EXPECT_EQ(m.TotalMapTable.Count(), m.LevelDic.Count());
    for (std::size_t n = 0; n < m.LevelDic.Count(); ++n) EXPECT_TRUE(m.LevelDic.ContainsKey(static_cast<int>(n)));

    // Ids run from 0 without gaps; inside a category, indices run from 0 in id order.
    int perCategory[5] = {0, 0, 0, 0, 0};
    for (int id = 0; id < static_cast<int>(m.SkinDic.Count()); ++id) {
        const SkinInfo* s = m.SkinDic.Find(id);
        ASSERT_NE(s, nullptr) << id;
        // An assert, not an expect: item indexes perCategory on the next line, so a bad category
        // must stop the test here.
        ASSERT_TRUE(s->item >= 0 && s->item < 5);
        // The counter holds the next index due in this category: its first skin must have 0, the
        // next 1, even when skins of other categories stand between them.
        EXPECT_EQ(s->index, perCategory[s->item]++) << "skin " << id;
    }
    EXPECT_GE(perCategory[0], 12);
    EXPECT_GE(perCategory[1], 6);
    EXPECT_GE(perCategory[2], 6);
    EXPECT_GE(perCategory[3], 6);
    EXPECT_GE(perCategory[4], 5);

    // Every cookie ball draws a trail, and every trail names a preset that exists.
    for (const auto& [id, skin] : m.SkinDic)
        if (skin.item == 1) {
            EXPECT_NE(m.BallTrailNum(id), -1) << "cookie ball " << id;
        }
    for (const auto& [id, trail] : m.trailDic) {
        EXPECT_TRUE(m.ballTrailPresetDic.ContainsKey(trail.colorPreset)) << "trail " << id;
        EXPECT_TRUE(m.SkinDic.ContainsKey(trail.ballId));
        // Only skins of categories 0 and 1 may own a trail.
        EXPECT_LE(m.SkinDic.Find(trail.ballId)->item, 1);
    }

    // Together the layouts use every kind a level can place.
    std::set<BLOCK_STATE> kinds;
    for (const auto& [key, layout] : m.mapDic) {
        // An empty text means that the rotate and rail blocks match their extra records.
        EXPECT_EQ(layout.PairingProblem(), "") << "layout " << key;
        EXPECT_EQ(layout.Stage, key);
        for (const BlockData& b : layout.Blocks) {
            kinds.insert(b.state);
            EXPECT_LT(std::abs(b.pos.x), 1.778f);
            EXPECT_LT(std::abs(b.pos.y), 1.0f);
        }
        // A rail record has a block kind of its own besides the BLOCK_RAIL entry in Blocks, so a
        // kind used only on rails still counts.
        for (const RailBlockData& r : layout.RailBlocks) kinds.insert(r.state);
    }
    // Checked over all layouts together, so a single layout may leave kinds out.
    for (BLOCK_STATE k :
         {BLOCK_STATE::TARGET, BLOCK_STATE::BLOCK_HIGH, BLOCK_STATE::BLOCK_MIDDLE, BLOCK_STATE::BLOCK_LOW,
          BLOCK_STATE::BLOCK_GAMEOVER, BLOCK_STATE::BLOCK_GATE, BLOCK_STATE::BLOCK_ROTATE, BLOCK_STATE::BLOCK_RAIL})
        EXPECT_TRUE(kinds.count(k)) << EnumName(k);
}
