#include "frontend/LobbyManager.h"

#include <cmath>

#include "data/JsonDataManager.h"
#include "frontend/LevelItem.h"
#include "frontend/ReplayWatchMark.h"
#include "frontend/WorldBanner.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "progression/GlobalManager.h"
#include "services/CloudServiceManager.h"
#include "shell/LocalText.h"
#include "shell/PopupManager.h"
#include "shell/UiFactory.h"

float LobbyManager::RowScrollValue(int selectLevel, int levelCount) {
    // Keeps the division below from running with a count of 0.
    if (levelCount <= 0) return 0;
    // The result is the index of the row's first level divided by the level count. For level 14 of
    // 60 the row is floor(14 / 6) = 2, so the value is 6 * 2 / 60 = 0.2.
    return (1.0f / static_cast<float>(levelCount)) * kPerRow * std::floor(static_cast<float>(selectLevel) / kPerRow);
}

void LobbyManager::Awake() {
    Instance = this;
    eng::StateSnapshot::AddProvider("lobby", [] { return Instance ? Instance->StateJson() : std::string(); });
    // Built as soon as the scene is, so that a tap in the first frame finds its button.
    Progress()->Init();
    MakeLevelItems();
    AgreeOnSelection();
    if (grid) grid->Reposition();
    eng::Ref<LobbyManager> self(this);
    if (StartBtn)
        eng::EventDelegate::Add(
            StartBtn->onClick,
            [self] {
                if (LobbyManager* l = self.get()) l->GameStart();
            },
            "LobbyManager.GameStart");
    if (homeButton)
        eng::EventDelegate::Add(
            homeButton->onClick,
            [self] {
                if (LobbyManager* l = self.get()) l->OnClickHome();
            },
            "LobbyManager.OnClickHome");
    ShowSelectedCaption();
}

void LobbyManager::OnDestroy() {
    // Without this test, an old lobby destroyed after a new one has set Instance would clear the
    // new one's entry.
    if (Instance == this) Instance = nullptr;
}

void LobbyManager::Start() {
    eng::Ref<LobbyManager> self(this);
    PopupManager::SetEmptyBackAction([self] {
        if (LobbyManager* l = self.get()) l->OnClickHome();
    });
    StartCoroutine(ScrollToSelected());
    if (worldBanner) worldBanner->SetLevels(levels);
}

void LobbyManager::MakeLevelItems() {
    GlobalManager* gm = Progress();
    const auto& records = gm->clearDatas.clearDatas;
    const int count = static_cast<int>(Data()->TotalMapTable.Count());
    eng::Ref<LobbyManager> self(this);
    for (int index = 0; index < count; ++index) {
        if (index >= static_cast<int>(records.size())) {
            eng::Log::Error(eng::Cat("LobbyManager: level ", index, " has no saved record; not listed"));
            break;
        }
        eng::GameObject* go = levelItemPrefab.Instantiate(grid ? grid->transform() : nullptr);
        if (!go) return;
        go->name = eng::Cat("Level_", index);
        go->AddComponent<eng::UIDragScrollView>()->scrollView = scrollView.get();
        auto* item = go->GetComponent<LevelItem>();
        if (!item) continue;
        item->SetLevelInfo(records[index]);
        ReplayWatchMark::Attach(item, *gm, scrollView.get());
        item->SetClickDelegate([self](int i) {
            if (LobbyManager* l = self.get()) l->SelectLevel(i);
        });
        levels.push_back(item);
        if (records[index].bSelect) SelectedItem = item;
    }
}

// The highlighted button, the Play caption and what Play starts are one level. A clear moves the
// records' selection on to the next level while the level last played stays current, so the
// lobby takes the selection as what Play starts; with nothing selected (after the last level)
// the level last played is the one highlighted.
void LobbyManager::AgreeOnSelection() {
    GlobalManager* gm = Progress();
    const int current = gm->SelectLevel;
    if (!SelectedItem && current >= 0 && current < static_cast<int>(levels.size())) SelectedItem = levels[current];
    if (!SelectedItem) return;
    const int level = SelectedItem->Level;
    const auto& records = gm->clearDatas.clearDatas;
    if (level < 0 || level >= static_cast<int>(records.size())) return;
    if (level == current && records[static_cast<size_t>(level)].bSelect) return;
    gm->SelectLevelItem(level);
    SelectedItem->SetLevelInfo(records[static_cast<size_t>(level)]);
}

eng::Sequence LobbyManager::ScrollToSelected() {
    co_await eng::WaitForSeconds{kScrollDelaySeconds};
    const int count = static_cast<int>(Data()->LevelDic.Count());
    if (scroll) scroll->SetValue(RowScrollValue(Progress()->SelectLevel, count));
    // The value above assumes the window shows whole rows of a short list; with more levels
    // (or the world banner's room) it can leave the chosen row half out of view.
    const int selected = Progress()->SelectLevel;
    if (scrollView && selected >= 0 && selected < static_cast<int>(levels.size()) && levels[selected])
        scrollView->Reveal(levels[selected]->gameObject());
}

void LobbyManager::Update() {
    const float wheel = eng::Input::mouseScrollDelta();
    // The wheel turned away from the player shows the rows above.
    if (wheel != 0 && scrollView) scrollView->MoveRelative({0, -wheel * kWheelStep, 0});
}

void LobbyManager::SelectLevel(int i) {
    GlobalManager* gm = Progress();
    if (i == gm->SelectLevel) return;
    if (i < 0 || i >= static_cast<int>(levels.size())) return;
    // The tapped button already shows the selected face; only the old one goes back.
    if (SelectedItem && SelectedItem != levels[i]) SelectedItem->ReleaseItem();
    SelectedItem = levels[i];
    gm->SelectLevelItem(i);
    ShowSelectedCaption();
}

void LobbyManager::GameStart() {
    GlobalManager* gm = Progress();
    const int entrance = gm->GetEntranceCount(true);
    if (CloudServiceManager* cloud = CloudServiceManager::Instance)
        cloud->LogEvent("StartStage", "State", eng::Cat("Stage_", gm->SelectLevel, "_", entrance, "_Lobby"));
    eng::SceneManager::LoadScene("Game");
}

void LobbyManager::OnClickHome() { eng::SceneManager::LoadScene("Title"); }

void LobbyManager::ShowSelectedCaption() {
    const int n = Progress()->SelectLevel + 1;
    UiFactory::SetCaption(startCaption.get(), eng::Cat(LocalText("레벨 ", "Level "), n, LocalText(" 시작", "  Play")));
}

std::string LobbyManager::StateJson() const {
    std::string selected = SelectedItem ? std::to_string(SelectedItem->Level) : "null";
    return eng::Cat("{\"SelectedItem\":", selected, ",\"scroll\":", scroll ? scroll->value() : 0.0f,
                    ",\"levels\":", levels.size(), worldBanner ? "," + worldBanner->StateFields() : "", "}");
}

GlobalManager* LobbyManager::Progress() const {
    if (!progress_) progress_ = GlobalManager::Instance();
    return progress_.get();
}

JsonDataManager* LobbyManager::Data() const {
    if (!data_) data_ = JsonDataManager::Instance();
    return data_.get();
}
