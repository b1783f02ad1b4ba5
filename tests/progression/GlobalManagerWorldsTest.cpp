// Progress saved by the 60-level game against a table that has grown to 72, and the worlds
// whose card the player has seen.
#include "ProgressionFixture.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonUtility.h"
#include "progression/SavedKeys.h"

using eng::SecurePrefs;

class GlobalManagerWorldsTest : public ProgressionFixture {
protected:
    /// A fresh start whose store holds the records text `saved` (a progress saved before).
    GlobalManager* StartWithSaved(const std::string& saved) {
        RestartEngine();
        WatchEvents();
        EXPECT_TRUE(eng::PrefsDatabase::Shared().Open(dataDir));
        SecurePrefs::SetString(SavedKeys::ClearData, saved);
        return Start();
    }
    static std::string Fixture(const char* name) {
        auto text = eng::ReadFile(std::string(GAME_TEST_FIXTURES) + "/progress/" + name);
        EXPECT_TRUE(text) << name;
        return text.value_or("");
    }
};

TEST_F(GlobalManagerWorldsTest, SixtyLevelsOfProgressPlayOnWithTheNewLevelsBehindLevel59) {
    struct Case {
        const char* fixture;
        StageState level60;  // what the first new level is at once
        int selected;        // the level a quick start or the lobby plays
    };
    const Case cases[] = {
        {"ClearData60_midway.json", StageState::Lock, 40},    // 0..39 cleared, 40 open
        {"ClearData60_finished.json", StageState::Open, 60},  // every level cleared
    };
    SetLevels(72);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string saved = Fixture(c.fixture);
        ClearDatas before;
        ASSERT_TRUE(eng::JsonUtility::FromJson(saved, before));
        ASSERT_EQ(before.clearDatas.size(), 60u);
        GlobalManager* gm = StartWithSaved(saved);
        const auto& list = gm->clearDatas.clearDatas;
        ASSERT_EQ(list.size(), 72u);
        // The old records come back as they were saved (the selection may move to level 60).
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(eng::JsonUtility::ToJson(list[i]), eng::JsonUtility::ToJson(before.clearDatas[i]))
                << "level " << i;
        EXPECT_EQ(list[60].state, c.level60);
        for (int i = 61; i < 72; ++i) EXPECT_EQ(list[i].state, StageState::Lock) << "level " << i;
        EXPECT_EQ(gm->SelectLevel, c.selected);
        EXPECT_TRUE(list[c.selected].bSelect);
        EXPECT_EQ(SecurePrefs::GetString(SavedKeys::ClearData, ""), eng::JsonUtility::ToJson(gm->clearDatas));

        // Playing on: clearing up to level 59 opens level 60 and selects it, and no further.
        for (int level = c.selected; level < 60; ++level) {
            gm->SelectLevelItem(level);
            ASSERT_TRUE(gm->ClearLevel(3, 1));
        }
        EXPECT_EQ(list[60].state, StageState::Open);
        EXPECT_EQ(list[61].state, StageState::Lock);
        EXPECT_EQ(gm->FindLastOpenLevel(), 60);
    }
}

TEST_F(GlobalManagerWorldsTest, AWorldIsSeenOnceAcrossRestarts) {
    GlobalManager* gm = Start();
    EXPECT_FALSE(gm->IsWorldSeen(2));
    EXPECT_TRUE(gm->MarkWorldSeen(2));
    EXPECT_FALSE(gm->MarkWorldSeen(2));
    EXPECT_FALSE(gm->MarkWorldSeen(-1));
    EXPECT_TRUE(gm->MarkWorldSeen(1));
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::SeenWorlds), "1,2");
    gm = Restart();
    EXPECT_EQ(gm->seenWorlds, (std::vector<int>{1, 2}));
    EXPECT_FALSE(gm->MarkWorldSeen(1));
    // A damaged value keeps the worlds it still names, and warns.
    SecurePrefs::SetString(SavedKeys::SeenWorlds, "4,?,1");
    gm = Restart();
    EXPECT_EQ(gm->seenWorlds, (std::vector<int>{1, 4}));
    EXPECT_EQ(CountLogged("seen worlds partly unreadable"), 1);
}
