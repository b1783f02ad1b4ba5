// Broken shipped level data must never hand out a clear: a level whose layout did not load is
// not recorded as cleared and keeps its best shot count.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "frontend/DataErrorScene.h"

class BrokenLevelDataTest : public ProgressionFixture {};

TEST_F(BrokenLevelDataTest, ALevelWithoutItsLayoutIsNeverRecordedAsCleared) {
    SetLevels(3);
    GlobalManager* gm = Start();
    gm->SelectLevelItem(0);
    gm->ClearLevel(2, 1);  // a real clear in two shots
    ASSERT_EQ(gm->clearDatas.clearDatas[0].shotCount, 2);

    struct Case {
        const char* name;
        std::string mapTable;
    };
    const Case cases[] = {
        {"cut layout file", files[JsonDataManager::kMapTable].substr(0, 30)},
        {"layout missing for its level", "{\"keys\":[101,102],\"values\":[{\"Stage\":101},{\"Stage\":102}]}"},
        {"unplayable layout",
         "{\"keys\":[100,101,102],\"values\":[{\"Stage\":100,\"dir\":7},{\"Stage\":101},"
         "{\"Stage\":102}]}"},
    };
    const std::string good = files[JsonDataManager::kMapTable];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files[JsonDataManager::kMapTable] = c.mapTable;
        gm = Restart();
        EXPECT_TRUE(DataErrorScene::HasErrors());
        EXPECT_FALSE(DataErrorScene::LevelsPlayable());
        gm->SelectLevelItem(0);
        gm->ClearLevel(0, 0);  // what the play scene did with an empty field
        files[JsonDataManager::kMapTable] = good;
        gm = Restart();
        EXPECT_EQ(gm->clearDatas.clearDatas[0].shotCount, 2);
        EXPECT_FALSE(DataErrorScene::HasErrors());
    }
}
