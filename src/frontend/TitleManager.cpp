#include "frontend/TitleManager.h"

#include "frontend/LevelItem.h"
#include "frontend/QuitPopup.h"
#include "frontend/SettingPopup.h"
#include "frontend/ShareReward.h"
#include "gameplay/GameMainManager.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "progression/GlobalManager.h"
#include "services/CloudServiceManager.h"
#include "shell/LocalText.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"
#include "shell/ToastMessage.h"
#include "shell/UiFactory.h"

namespace {
constexpr const char* kLobbyScene = "Lobby";
constexpr const char* kSkinScene = "Skin";
constexpr const char* kGameScene = "Game";

// Skips a button the scene does not have. The handler finds the manager through a Ref at each tap,
// so a tap after its destruction does nothing.
void Bind(eng::UIButton* button, TitleManager* owner, void (TitleManager::*handler)(), const char* what) {
    if (!button) return;
    eng::Ref<TitleManager> self(owner);
    eng::EventDelegate::Add(
        button->onClick,
        [self, handler] {
            if (TitleManager* t = self.get()) (t->*handler)();
        },
        what);
}
}  // namespace

void TitleManager::Awake() {
    Instance = this;
    // Reads Instance when a snapshot is taken instead of capturing this, so the block is empty
    // while no title is loaded.
    eng::StateSnapshot::AddProvider("title", [] { return Instance ? Instance->StateJson() : std::string(); });
    StartUp();
}

void TitleManager::OnDestroy() {
    // A newer manager may already have put itself in Instance, and clearing it then would cut that
    // one off.
    if (Instance == this) Instance = nullptr;
}

void TitleManager::StartUp() {
    BindButtons();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    GlobalManager* gm = Progress();
    gm->Init();
    quickStartLevel = gm->FindLastOpenLevel();
    auto& records = gm->clearDatas.clearDatas;
    if (NextLevel && quickStartLevel >= 0 && quickStartLevel < static_cast<int>(records.size())) {
        NextLevel->SetLevelInfo(records[quickStartLevel]);
        NextLevel->ReleaseItem();
    }
    ShowBackground();
    InitShareService();
}

void TitleManager::Start() {
    eng::Ref<TitleManager> self(this);
    PopupManager::SetEmptyBackAction([self] {
        if (TitleManager* t = self.get()) t->OnClickEscape();
    });
}

void TitleManager::BindButtons() {
    Bind(startBtn.get(), this, &TitleManager::OnClickStart, "TitleManager.OnClickStart");
    Bind(skinBtn.get(), this, &TitleManager::OnClickSkin, "TitleManager.OnClickSkin");
    Bind(lobbyBtn.get(), this, &TitleManager::OnClickLobby, "TitleManager.OnClickLobby");
    Bind(settingBtn.get(), this, &TitleManager::OnClickSetting, "TitleManager.OnClickSetting");
}

void TitleManager::ShowBackground() {
    if (!bg || !bg->material) return;
    // The number is appended as it is: 0 loads Bg/background00 and 3 loads Bg/background03.
    const int n = eng::PlainPrefs::GetInt("SelectBG", 0);
    // A missing picture leaves the background without a texture.
    bg->material->SetTexture(eng::Texture::Load(eng::Cat("Bg/background0", n)));
}

void TitleManager::OnClickStart() {
    GlobalManager* gm = Progress();
    // Selected as a tap in the lobby would, so the lobby reached from this level's pause
    // popup highlights and plays the level just played.
    gm->SelectLevelItem(quickStartLevel);
    const int entrance = gm->GetEntranceCount(true);
    if (CloudServiceManager* cloud = CloudServiceManager::Instance)
        cloud->LogEvent("StartStage", "State", eng::Cat("Stage_", gm->SelectLevel, "_", entrance, "_Title"));
    eng::SceneManager::LoadScene(kGameScene);
}

void TitleManager::OnClickLobby() { eng::SceneManager::LoadScene(kLobbyScene); }

void TitleManager::OnClickSkin() {
    if (eng::SceneManager::HasScene(kSkinScene)) return eng::SceneManager::LoadScene(kSkinScene);
    if (toast) toast->Show(LocalText("스킨 상점은 곧 열려요!", "The skin shop is coming soon!"));
}

void TitleManager::OnClickSetting() { OpenPopup(setting.get()); }

void TitleManager::OnClickEscape() { OpenPopup(quitPopup.get()); }

void TitleManager::OpenPopup(PanelBase* popup) {
    if (!popup) return;
    popup->EnablePopup();
    UiFactory::Replay(popup->TweenScale.get());
}

void TitleManager::GetGold() { ShareReward::GetGold(); }

std::string TitleManager::StateJson() const { return eng::Cat("{\"quickStartLevel\":", quickStartLevel, "}"); }

GlobalManager* TitleManager::Progress() const {
    if (!progress_) progress_ = GlobalManager::Instance();
    return progress_.get();
}
