#include "frontend/TitleScene.h"

#include "frontend/LevelItem.h"
#include "frontend/LevelItemTemplate.h"
#include "frontend/QuitPopup.h"
#include "frontend/SettingPopup.h"
#include "frontend/SettingPopupLayout.h"
#include "frontend/TitleAmbience.h"
#include "frontend/TitleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/SceneBasics.h"
#include "shell/ToastMessage.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {
// Layout in reference pixels of the 1280 x 720 view, origin at the centre.
const Vector3 kLogoPos{0, 170, 0};
const Vector3 kCardPos{0, -70, 0};
// Measured about its centre, the card spans x -300..300 and y -170..30. The play button, x
// -65..255 and y -128..-12, fits inside it, so a change to either size needs this sum done again.
constexpr int kCardW = 600, kCardH = 200;
const Vector3 kNextLevelPos{-175, -62, 0};
const Vector3 kNextCaptionPos{-175, 40, 0};
const Vector3 kStartPos{95, -70, 0};
constexpr int kStartW = 320, kStartH = 116;
const Vector3 kLobbyPos{-165, -262, 0};
const Vector3 kSkinPos{165, -262, 0};
// With centres at -165 and 165, a width of 290 leaves 40 pixels between the two menu buttons (-20
// to 20). Widening them past 330 would make them overlap.
constexpr int kMenuW = 290, kMenuH = 96;
const Vector3 kSettingPos{570, 290, 0};
constexpr int kRoundSize = 92;

// The candy balls bob and the Play button pulses; the ambience puts them to rest when the
// title is left alone (a still screen costs the window nothing) and wakes them on input.
void BuildDecorations(eng::Transform* t, TitleAmbience* ambience) {
    struct Ball {
        const char* sprite;
        Vector3 pos;
        int size;
        float seconds;
    };
    // The periods differ from ball to ball, 2.0 to 2.7 seconds, so the group does not move in
    // step. All positions lie at least 470 from the centre in x, clear of the card's edge at 300.
    const Ball balls[] = {
        {"imgame_image_ball01-0", {-470, 200, 0}, 84, 2.4f},  {"imgame_image_ball01-6", {-545, 40, 0}, 64, 2.0f},
        {"imgame_image_ball01-4", {480, 175, 0}, 76, 2.2f},   {"imgame_image_ball01-8", {548, 20, 0}, 60, 2.7f},
        {"imgame_image_ball02-1", {-500, -200, 0}, 70, 2.5f}, {"imgame_image_ball01-2", {505, -190, 0}, 72, 2.1f},
    };
    for (const Ball& b : balls)
        ambience->loops.push_back(SceneBasics::BobbingBall(t, b.sprite, b.pos, b.size, b.seconds, 1));
}

// PingPong runs 0.7 seconds up and 0.7 back, a full beat of 1.4 seconds, and at its peak a 320
// wide button shows about 339 wide. The tween is returned so that the ambience can hold it and
// stop it.
eng::TweenScale* Pulse(eng::GameObject* go) {
    auto* pulse = go->AddComponent<eng::TweenScale>();
    pulse->from = {1, 1, 1};
    pulse->to = {1.06f, 1.06f, 1};
    pulse->duration = 0.7f;
    pulse->style = eng::UITweener::Style::PingPong;
    pulse->method = eng::UITweener::Method::EaseInOut;
    return pulse;
}

}  // namespace

void TitleScene::Build() {
    eng::MeshRenderer* bg = SceneBasics::CameraAndBackground();
    eng::GameObject* panelObj = eng::UIRoot::CreateChild("TitlePanel");
    panelObj->AddComponent<eng::UIPanel>();
    eng::Transform* t = panelObj->transform();

    // The manager is made before the quick-start button, so its start-up gives the button its
    // level before the button draws its number.
    auto* title = eng::GameObject::Create("TitleManager")->AddComponent<TitleManager>();
    title->bg = bg;

    // Sharing the manager's object ties the ambience to the manager's lifetime.
    auto* ambience = title->gameObject()->AddComponent<TitleAmbience>();
    BuildDecorations(t, ambience);
    UiFactory::Sprite("Logo", t, "title_logo", kLogoPos, 5);

    UiFactory::Sprite("QuickStartCard", t, "ui_panel_white", kCardPos, 0, kCardW, kCardH)->SetAlpha(0.92f);
    UiFactory::Label("NextLevelCaption", t, LocalText("다음 레벨", "Next level"), kNextCaptionPos, 24, UiFactory::Ink(),
                     3, 200);
    // The clone is found by the template's registered name and then renamed. Its position is set
    // as a local one, so it is relative to the title panel.
    eng::GameObject* next = eng::Templates::Instantiate(LevelItemTemplate::kName, t);
    next->name = "NextLevel";
    next->transform()->localPosition = kNextLevelPos;
    // The quick-start button only shows the level; the play button beside it starts it.
    if (auto* col = next->GetComponent<eng::UICollider>()) col->SetEnabled(false);
    title->NextLevel = next->GetComponent<LevelItem>();

    title->startBtn = UiFactory::Pill("StartButton", t, "btn_pill_green", kStartPos, kStartW, kStartH, "icon_play",
                                      LocalText("게임 시작", "Play"), 10);
    // The tween sits on the button's own object, so it scales whatever is parented to the button
    // too. This has to follow the creation of startBtn.
    ambience->pulse = Pulse(title->startBtn->gameObject());
    title->lobbyBtn = UiFactory::Pill("LobbyButton", t, "btn_pill_blue", kLobbyPos, kMenuW, kMenuH, "icon_star",
                                      LocalText("스테이지", "Levels"), 10);
    title->skinBtn = UiFactory::Pill("SkinButton", t, "btn_pill_pink", kSkinPos, kMenuW, kMenuH, "icon_skin",
                                     LocalText("스킨", "Skins"), 10);
    title->settingBtn = UiFactory::Round("SettingButton", t, "btn_round_violet", "icon_settings", kSettingPos,
                                         kRoundSize, 10);

    title->setting = BuildSettingPopup();
    title->quitPopup = QuitPopup::Build();
    title->toast = ToastMessage::Build();
}

// Only the function pointer is stored here; no object is made until the scene is built. The
// HasScene test keeps a repeated call from registering the scene twice.
void TitleScene::Register() {
    LevelItemTemplate::Register();
    if (!eng::SceneManager::HasScene(kSceneName)) eng::SceneManager::Register(kSceneName, &TitleScene::Build);
}
