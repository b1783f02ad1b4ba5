// The title, the lobby and the level button built by their real scenes on the shipped data,
// driven through the toolkit's taps; the loading overlay's time-out on game time.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "data/JsonDataManager.h"
#include "frontend/LevelItem.h"
#include "frontend/LevelItemTemplate.h"
#include "frontend/LoadingPopup.h"
#include "frontend/LobbyManager.h"
#include "frontend/LobbyScene.h"
#include "frontend/QuitPopup.h"
#include "frontend/SkinScene.h"
#include "frontend/TitleManager.h"
#include "frontend/TitleScene.h"
#include "frontend/WorldBadge.h"
#include "frontend/WorldBanner.h"
#include "platform/core/Context.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"
#include "progression/ClearData.h"
#include "progression/GlobalManager.h"
#include "services/AnalyticsEvents.h"
#include "services/CloudServiceManager.h"
#include "shell/PopupManager.h"
#include "shell/TextToSprite.h"
#include "shell/ToastMessage.h"
#include "shell/UiFactory.h"

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

// Runs the title and lobby scenes with the game scene replaced by an empty one, so a start button
// can be followed up to the scene change. A test normally seeds saved levels with Progress, enters
// a scene with Load and then acts through Click or keys, each followed by a frame so the result
// can be read. Progress has to come before Load, since the scenes show the saved state as they
// find it. Stage starts reported to analytics are collected in starts.
class Shell : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        TitleScene::Register();
        LobbyScene::Register();
        SceneManager::Register("Game", [] {});
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previousSink = AnalyticsEvents::SetSink(
            [this](const std::string& name, const std::string& p, const std::string& v) {
                if (name == "StartStage" && p == "State") starts.push_back(v);
            });
    }
    void TearDown() override {
        AnalyticsEvents::SetSink(previousSink);
        FrontendFixture::TearDown();
    }
    /// Saved progress: levels below `cleared` cleared with `shots[i]` shots, the next open and
    /// selected, the rest locked.
    void Progress(const std::vector<int>& shots) {
        // ClearLevel works on the selected level, which is why each one is selected first. {2, 5}
        // clears level 0 with 2 shots and level 1 with 5, and leaves level 2 selected.
        GlobalManager* gm = GlobalManager::Instance();
        gm->Init();
        for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
            gm->SelectLevel = i;
            gm->ClearLevel(shots[i], 0);
        }
        gm->SelectLevel = static_cast<int>(shots.size());
    }
    void Load(const char* scene) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(scene));
        // The analytics gateway belongs in every scene; the services make sure of it.
        GameObject::Create("CloudServiceManager")->AddComponent<CloudServiceManager>();
        StepFrames(1);
    }
    // Goes through the UI camera, so a button that is missing or cannot be hit fails here with the
    // reason, and not later as an unexplained wrong state.
    void Click(const std::string& name) {
        GameObject* go = UICamera::FindClickable(name);
        ASSERT_NE(go, nullptr) << name;
        std::string why;
        ASSERT_TRUE(UICamera::SimulateClick(go, &why)) << why;
        StepFrames(1);
    }
    // Needs the lobby to be loaded. An index outside the grid throws instead of reading past the
    // end.
    LevelItem* Item(int level) { return LobbyManager::Instance->levels.at(static_cast<size_t>(level)); }

    AnalyticsEvents::Sink previousSink;
    // Values read Stage_<level>_<start>_<scene>: the zero-based level, which start of that level
    // this is, and where it was pressed.
    std::vector<std::string> starts;
};

// Three shots still earn three stars, four earn two and nine earn one; a level that is not cleared
// shows none. Selection changes only the face, not the stars.
TEST_F(Shell, LevelButtonShowsStateSelectionAndStars) {
    LevelItemTemplate::Register();
    struct Case {
        StageState state;
        bool selected;
        int shotCount;
        const char* face;
        bool lock;
        int stars;
        const char* releasedFace;
    } cases[] = {
        {StageState::Clear, false, 3, LevelItem::kClearFace, false, 3, LevelItem::kClearFace},
        {StageState::Clear, false, 4, LevelItem::kClearFace, false, 2, LevelItem::kClearFace},
        {StageState::Clear, false, 9, LevelItem::kClearFace, false, 1, LevelItem::kClearFace},
        {StageState::Clear, true, 1, LevelItem::kSelectedFace, false, 3, LevelItem::kClearFace},
        {StageState::Open, false, 0, LevelItem::kOpenFace, false, 0, LevelItem::kOpenFace},
        {StageState::Open, true, 0, LevelItem::kSelectedFace, false, 0, LevelItem::kOpenFace},
        {StageState::Lock, false, 0, LevelItemTemplate::kLockedFace, true, 0, LevelItemTemplate::kLockedFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " shots " << c.shotCount);
        auto* item = Templates::Instantiate(LevelItemTemplate::kName)->GetComponent<LevelItem>();
        ClearData data;
        // Levels count from zero but the button shows them from one: 11 appears as "12", while the
        // click delegate still receives 11.
        data.level = 11;
        data.state = c.state;
        data.bSelect = c.selected;
        data.shotCount = c.shotCount;
        item->SetLevelInfo(data);
        StepFrames(1);
        EXPECT_EQ(item->FaceName(), c.face);
        EXPECT_EQ(item->IsLockShown(), c.lock);
        EXPECT_EQ(item->ShownStars(), c.stars);
        EXPECT_EQ(item->stageTTS->currentString, "12");
        // Releasing drops the selected look and returns to the face of the level's state; a button
        // that was not selected stays as it was.
        item->ReleaseItem();
        EXPECT_EQ(item->FaceName(), c.releasedFace);
        EXPECT_EQ(item->IsLockShown(), c.lock);

        // A tap tells the owner, except on a locked button, which keeps its look.
        std::vector<int> told;
        item->SetClickDelegate([&told](int level) { told.push_back(level); });
        // The tap itself must land even on a locked button, so an empty list below means the
        // button refused it.
        ASSERT_TRUE(UICamera::SimulateClick(item->gameObject()));
        EXPECT_EQ(told, c.lock ? std::vector<int>{} : std::vector<int>{11});
        EXPECT_EQ(item->FaceName(), c.lock ? c.face : LevelItem::kSelectedFace);
        Destroy(item->gameObject());
        StepFrames(1);
    }
}

TEST_F(Shell, TitleOpensOnTheQuickStartLevelAndStartsIt) {
    Progress({2, 5});
    GlobalManager::Instance()->SelectLevelItem(0);  // chosen in the lobby earlier
    Load(TitleScene::kSceneName);
    TitleManager* title = TitleManager::Instance;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->quickStartLevel, 2);
    // Never the selected face on the title, and the number of the level it plays.
    EXPECT_EQ(title->NextLevel->FaceName(), LevelItem::kOpenFace);
    EXPECT_EQ(title->NextLevel->stageTTS->currentString, "3");

    Click("StartButton");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(GlobalManager::Instance()->SelectLevel, 2);
    // The lobby reached from there highlights and plays the level just played.
    EXPECT_TRUE(GlobalManager::Instance()->clearDatas.clearDatas[2].bSelect);
    EXPECT_FALSE(GlobalManager::Instance()->clearDatas.clearDatas[0].bSelect);
    Load(TitleScene::kSceneName);
    Click("StartButton");
    EXPECT_EQ(starts, (std::vector<std::string>{"Stage_2_1_Title", "Stage_2_2_Title"}));
}

TEST_F(Shell, TitleButtonsAndBackKey) {
    {
        // An earlier run in this process (the shop's tests) had the real skin scene: not this one's.
        Context earlier;
        Context::Scope scope(earlier);
        SkinScene::Register();
    }
    Load(TitleScene::kSceneName);
    TitleManager* title = TitleManager::Instance;
    // No skin scene in this build yet: a note instead of a dead tap.
    Click("SkinButton");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");
    EXPECT_TRUE(title->toast->IsShowing());
    StepFrames(static_cast<int>((ToastMessage::kShowSeconds + ToastMessage::kFadeSeconds) * 60) + 5);
    EXPECT_FALSE(title->toast->IsShowing());

    Click("SettingButton");
    EXPECT_EQ(PopupManager::Instance()->OpenPopupNames(), std::vector<std::string>{"SettingPopup"});
    PressKey(KeyCode::Escape);  // closes the top popup, nothing more
    EXPECT_TRUE(PopupManager::Instance()->OpenPopupNames().empty());
    PressKey(KeyCode::Escape);  // nothing open: asks whether to quit
    EXPECT_EQ(PopupManager::Instance()->OpenPopupNames(), std::vector<std::string>{"QuitPopup"});
    PressKey(KeyCode::Back);
    EXPECT_TRUE(PopupManager::Instance()->OpenPopupNames().empty());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");

    Click("LobbyButton");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Lobby");
    PressKey(KeyCode::Escape);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");

    bool skinBuilt = false;
    SceneManager::Register("Skin", [&skinBuilt] { skinBuilt = true; });
    Click("SkinButton");
    EXPECT_TRUE(skinBuilt);
}

TEST_F(Shell, TheSelectedLevelsWholeButtonIsInViewWhereverItsRowIs) {
    GlobalManager::Instance()->Init();
    const int last = static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count()) - 1;
    for (int selected : {0, 13, 35, 48, 60, last}) {
        SCOPED_TRACE(Cat("level ", selected));
        Progress(std::vector<int>(static_cast<size_t>(selected), 1));
        Load(LobbyScene::kSceneName);
        LobbyManager* lobby = LobbyManager::Instance;
        ASSERT_NE(lobby, nullptr);
        StepFrames(6);
        UIPanel* panel = lobby->scrollView->panel();
        ASSERT_NE(panel, nullptr);
        const Rect view = panel->localClipRect();
        Transform* space = lobby->scrollView->transform();
        for (UIWidget* w : Item(selected)->gameObject()->GetComponentsInChildren<UIWidget>()) {
            Vector3 c[4];
            w->GetWorldCorners(c);
            for (const Vector3& corner : c) {
                const Vector3 l = space->InverseTransformPoint(corner);
                EXPECT_GE(l.y, view.yMin() - 0.5f) << w->gameObject()->name;
                EXPECT_LE(l.y, view.yMax() + 0.5f) << w->gameObject()->name;
            }
        }
    }
}

TEST_F(Shell, LobbyScrollsToTheSelectedRowAndSelectsOnlyOpenLevels) {
    Progress(std::vector<int>(14, 1));  // 0..13 cleared, 14 open, 15.. locked
    GlobalManager::Instance()->SelectLevelItem(13);
    Load(LobbyScene::kSceneName);
    LobbyManager* lobby = LobbyManager::Instance;
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->levels.size(), JsonDataManager::Instance()->TotalMapTable.Count());
    EXPECT_EQ(lobby->SelectedItem, Item(13));
    StepFrames(6);
    // Level 13 is in the third row: (1 / L) * 6 * 2, so 0.2 of 60 levels.
    const int count = static_cast<int>(JsonDataManager::Instance()->LevelDic.Count());
    EXPECT_NEAR(lobby->scroll->value(), LobbyManager::RowScrollValue(13, count), 1e-4f);
    EXPECT_FLOAT_EQ(LobbyManager::RowScrollValue(13, 60), 0.2f);

    Click("Level_20");  // locked
    Click("Level_13");  // already selected
    EXPECT_EQ(GlobalManager::Instance()->SelectLevel, 13);
    EXPECT_EQ(Item(20)->FaceName(), LevelItemTemplate::kLockedFace);
    EXPECT_EQ(Item(13)->FaceName(), LevelItem::kSelectedFace);

    Click("Level_3");
    EXPECT_EQ(lobby->SelectedItem, Item(3));
    EXPECT_EQ(Item(3)->FaceName(), LevelItem::kSelectedFace);
    EXPECT_EQ(Item(13)->FaceName(), LevelItem::kClearFace);
    EXPECT_TRUE(GlobalManager::Instance()->clearDatas.clearDatas[3].bSelect);
    EXPECT_FALSE(GlobalManager::Instance()->clearDatas.clearDatas[13].bSelect);

    // The wheel moves the grid and the bar follows.
    Input::BeginFrame();
    Input::FeedScroll(-2);
    StepFrames(1);
    EXPECT_GT(lobby->scroll->value(), 0.2f);

    Click("StartButton");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(GlobalManager::Instance()->SelectLevel, 3);
    EXPECT_EQ(starts, std::vector<std::string>{"Stage_3_1_Lobby"});
}

TEST_F(Shell, TheLobbyHighlightsWhatPlayStarts) {
    struct Case {
        const char* what;
        int cleared, current, expected;
    };
    GlobalManager::Instance()->Init();
    const int last = static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count()) - 1;
    const Case cases[] = {
        {"a clear moved the selection on; the level played is still current", 3, 2, 3},
        {"every level cleared: nothing selected, the last one played", last + 1, last, last},
        {"selection and current level agree already", 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress(std::vector<int>(static_cast<size_t>(c.cleared), 1));
        GlobalManager::Instance()->SelectLevel = c.current;
        starts.clear();
        Load(LobbyScene::kSceneName);
        LobbyManager* lobby = LobbyManager::Instance;
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->SelectedItem, Item(c.expected));
        EXPECT_EQ(Item(c.expected)->FaceName(), LevelItem::kSelectedFace);
        EXPECT_EQ(GlobalManager::Instance()->SelectLevel, c.expected);
        EXPECT_TRUE(GlobalManager::Instance()->clearDatas.clearDatas[static_cast<size_t>(c.expected)].bSelect);
        EXPECT_NE(lobby->startCaption->text.find(Cat("Level ", c.expected + 1)), std::string::npos)
            << lobby->startCaption->text;
        Click("StartButton");
        EXPECT_EQ(GlobalManager::Instance()->SelectLevel, c.expected);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].rfind(Cat("Stage_", c.expected, "_"), 0), 0u) << starts[0];
    }
}

TEST_F(Shell, LobbyHomeButtonAndSnapshotBlocks) {
    Load(LobbyScene::kSceneName);
    auto lobby = nlohmann::json::parse(LobbyManager::Instance->StateJson());
    const auto levels = JsonDataManager::Instance()->TotalMapTable.Count();
    EXPECT_EQ(lobby["SelectedItem"], 0);
    EXPECT_EQ(lobby["scroll"], 0);
    EXPECT_EQ(lobby["levels"], levels);
    // Every level is in one shown world, the first in view.
    ASSERT_TRUE(lobby["worlds"].is_array());
    EXPECT_EQ(lobby["worlds"].size(), (levels + 11) / 12);
    EXPECT_EQ(lobby["worlds"][0], nlohmann::json::parse(R"({"name":"Sugarhill Meadow","first":0,"count":12})"));
    EXPECT_EQ(lobby["worldInView"], 0);
    Click("HomeButton");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Title");
    EXPECT_EQ(LobbyManager::Instance, nullptr);
    EXPECT_EQ(nlohmann::json::parse(TitleManager::Instance->StateJson()),
              nlohmann::json::parse(R"({"quickStartLevel":0})"));
}

TEST_F(Shell, TheWorldBannerFollowsTheScrollAndEachWorldsFirstLevelWearsItsBadge) {
    Load(LobbyScene::kSceneName);
    StepFrames(6);
    LobbyManager* lobby = LobbyManager::Instance;
    ASSERT_NE(lobby->worldBanner, nullptr);
    const JsonDataManager& data = *JsonDataManager::Instance();
    const int levels = static_cast<int>(lobby->levels.size());
    auto badge = [&](int level) -> const eng::UISprite* {
        for (eng::Transform* c : Item(level)->transform()->children())
            if (c->gameObject()->name == WorldBadge::kName) return c->gameObject()->GetComponent<eng::UISprite>();
        return nullptr;
    };
    for (int level = 0; level < levels; ++level) {
        const WorldInfo* w = data.worlds.Find(data.worlds.WorldOf(level));
        ASSERT_NE(w, nullptr) << level;
        const eng::UISprite* b = badge(level);
        if (level != w->first) {
            EXPECT_EQ(b, nullptr) << level;
            continue;
        }
        ASSERT_NE(b, nullptr) << level;
        EXPECT_EQ(b->spriteName, w->badge);
    }
    // Top and bottom of the grid, then half way: the banner and the lobby block follow.
    const int lastWorld = data.worlds.WorldOf(levels - 1);
    for (float value : {0.0f, 1.0f, 0.5f}) {
        SCOPED_TRACE(eng::Cat("scroll ", value));
        lobby->scroll->SetValue(value);
        StepFrames(1);
        const int world = lobby->worldBanner->worldInView();
        const bool expected = value == 0   ? world == 0
                              : value == 1 ? world == lastWorld
                                           : world > 0 && world < lastWorld;
        EXPECT_TRUE(expected) << world;
        EXPECT_EQ(nlohmann::json::parse(lobby->StateJson())["worldInView"], world);
        ASSERT_GE(world, 0);
        EXPECT_NE(lobby->worldBanner->title->text.find(data.worlds.Find(world)->name), std::string::npos)
            << lobby->worldBanner->title->text;
    }
}

TEST_F(Shell, TheBannersWorldIsTheOneFillingMostOfTheWindow) {
    GlobalManager::Instance()->Init();
    const JsonDataManager& data = *JsonDataManager::Instance();
    // Rows 164 high, the first row's centre at 0, a window 420 high; two rows a world.
    constexpr float kRow = 164, kWindow = 420;
    struct Case {
        const char* what;
        float top;
        int world;
    };
    const Case cases[] = {
        {"the first row at the top", kRow / 2, 0},   {"half the first world, half the second: the upper one", -36, 0},
        {"a little more of the second", -60, 1},     {"the second world's first row at the top", -1.5f * kRow, 1},
        {"the third world's rows", -3.5f * kRow, 2}, {"below every row", -1000 * kRow, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldBanner::WorldInWindow(data, c.top, c.top - kWindow, kRow, LobbyManager::kPerRow), c.world)
            << c.what;
}

TEST_F(Shell, ShareRewardPaysTwoHundredGoldAtOnce) {
    Load(TitleScene::kSceneName);
    TitleManager::Instance->GetGold();
    EXPECT_EQ(GlobalManager::Instance()->totalGold, 200);
    // The gold has to come back from storage after the restart, so GetGold must have saved it and
    // not just raised the total in memory.
    Restart();
    GlobalManager::Instance()->Init();
    EXPECT_EQ(GlobalManager::Instance()->totalGold, 200);
}

TEST_F(Shell, LoadingOverlayTimesOutOnGameTimeOrEndsEarly) {
    LoadingPopup* loading = LoadingPopup::Instance();
    ASSERT_NE(loading->label, nullptr);
    EXPECT_EQ(loading->label->text, LoadingPopup::Message());
    EXPECT_TRUE(loading->isEnd);
    int fired = 0;
    loading->StartLoadingTimer([&fired] { ++fired; });
    EXPECT_TRUE(loading->IsShown());
    // A stopped game clock does not count toward the time-out.
    Time::SetTimeScale(0);
    // Ten seconds' worth of frames at 60 per second, well past the time-out if stopped time
    // counted.
    StepFrames(600);
    EXPECT_TRUE(loading->IsShown());
    Time::SetTimeScale(1);
    // 240 frames are 4 s and the overlay is still up; 70 more make about 5.2 s and it is gone, so
    // the time-out lies between the two.
    StepFrames(4 * 60);
    EXPECT_TRUE(loading->IsShown());
    StepFrames(70);
    EXPECT_FALSE(loading->IsShown());
    EXPECT_TRUE(loading->isEnd);
    // Two more seconds show that the action runs once and is not repeated.
    StepFrames(120);
    EXPECT_EQ(fired, 1);

    // Ended before the time-out: hidden, and the action never runs; it survives scene loads.
    Load(TitleScene::kSceneName);
    loading->StartLoadingTimer([&fired] { ++fired; });
    StepFrames(60);
    loading->EndLoading();
    EXPECT_FALSE(loading->IsShown());
    // Six seconds pass the point where the time-out would have come; the count stays at 1 from the
    // first run, so EndLoading really cancelled the action.
    StepFrames(6 * 60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(LoadingPopup::Instance(), loading);
}

}  // namespace
