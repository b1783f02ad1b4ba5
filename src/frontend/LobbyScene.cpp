#include "frontend/LobbyScene.h"

#include "frontend/LevelItemTemplate.h"
#include "frontend/LobbyManager.h"
#include "frontend/WorldBanner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIDragScrollView.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/SceneBasics.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {
// Layout in reference pixels of the 1280 x 720 view, origin at the centre.
const Vector3 kRibbonPos{0, 296, 0};
constexpr int kRibbonW = 520, kRibbonH = 104;
const Vector3 kHomePos{-566, 290, 0};
constexpr int kRoundSize = 92;
const Vector3 kCardPos{0, 4, 0};
constexpr int kCardW = 1020, kCardH = 500;
// The grid's window starts under the world banner, at the card's top.
const eng::Vector2 kViewCenter{-14, -21};
const eng::Vector2 kViewSize{960, 420};
const Vector3 kBannerPos{-14, 214, 0};
constexpr int kBannerW = 640, kBannerH = 54, kBannerBadge = 44;
// Six columns of 156 take 936 of the view's 960. The first centre below is thus x = -14 - 390 =
// -404 and y = 4 + 235 - 88 = 151. The factor 2.5 holds for six columns only, so it has to change
// together with LobbyManager::kPerRow.
constexpr float kCellW = 156, kCellH = 164;
// The first cell's centre: the six columns are centred in the view, the first row's top
// (with its face's glow) just under the view's top edge.
const Vector3 kGridOrigin{kViewCenter.x - kCellW * 2.5f, kViewCenter.y + kViewSize.y * 0.5f - 88, 0};
// The drawn bar begins at 486 - 11 = 475, just right of the view's edge at -14 + 480 = 466.
const Vector3 kBarPos{486, 4, 0};
constexpr int kBarW = 22, kBarH = 440;
const Vector3 kStartPos{0, -296, 0};
constexpr int kStartW = 360, kStartH = 100;

void BuildScrollBar(eng::Transform* parent, LobbyManager* lobby) {
    eng::UISprite* track = UiFactory::Sprite("ScrollBar", parent, "ui_scroll_track", kBarPos, 3, kBarW, kBarH);
    eng::UISprite* thumb = UiFactory::Sprite("Thumb", track->transform(), "ui_scroll_thumb", {}, 4, kBarW, 80);
    // The pointer area is 55 wide against a drawn 22, which makes the thin bar easier to grab. It
    // starts at 458.5, still right of the last column's edge at 454.
    track->gameObject()->AddComponent<eng::UICollider>()->size = {kBarW * 2.5f, static_cast<float>(kBarH)};
    auto* bar = track->gameObject()->AddComponent<eng::UIScrollBar>();
    bar->backgroundWidget = track;
    bar->foregroundWidget = thumb;
    bar->fillDirection = eng::UIProgressBar::FillDirection::BottomToTop;
    bar->SetValue(0, false);
    lobby->scroll = bar;
}

void BuildGrid(eng::Transform* parent, LobbyManager* lobby) {
    eng::GameObject* viewObj = eng::UIRoot::CreateChild("LevelScroll", parent);
    auto* clip = viewObj->AddComponent<eng::UIPanel>();
    clip->depth = 1;
    clip->clipping = eng::UIClipping::SoftClip;
    clip->clipCenter = kViewCenter;
    clip->clipSize = kViewSize;
    auto* view = viewObj->AddComponent<eng::UIScrollView>();
    view->movement = eng::UIScrollView::Movement::Vertical;
    view->verticalScrollBar = lobby->scroll.get();
    lobby->scrollView = view;

    eng::GameObject* gridObj = eng::UIRoot::CreateChild("Grid", viewObj->transform());
    gridObj->transform()->localPosition = kGridOrigin;
    auto* grid = gridObj->AddComponent<eng::UIGrid>();
    grid->arrangement = eng::UIGrid::Arrangement::Horizontal;
    grid->maxPerLine = LobbyManager::kPerRow;
    grid->cellWidth = kCellW;
    grid->cellHeight = kCellH;
    lobby->grid = grid;
}

void BuildWorldBanner(eng::Transform* parent, LobbyManager* lobby) {
    eng::GameObject* go = eng::UIRoot::CreateChild("WorldBanner", parent);
    go->transform()->localPosition = kBannerPos;
    auto* banner = go->AddComponent<WorldBanner>();
    banner->content = eng::UIRoot::CreateChild("Content", go->transform());
    eng::Transform* t = banner->content->transform();
    banner->body = UiFactory::Sprite("Body", t, "world_banner", {}, 2, kBannerW, kBannerH);
    banner->badge = UiFactory::Picture("Badge", t, "world_badge_0", {-kBannerW * 0.5f + 34, 1, 0}, 3, kBannerBadge,
                                       kBannerBadge);
    banner->title = UiFactory::Caption("Title", t, "", {16, 3, 0}, 28, 3, kBannerW - 110);
    banner->pop = UiFactory::PopTween(banner->content);
    banner->view = lobby->scrollView ? lobby->scrollView->panel() : nullptr;
    banner->grid = lobby->grid.get();
    banner->perRow = LobbyManager::kPerRow;
    lobby->worldBanner = banner;
}

}  // namespace

void LobbyScene::Build() {
    eng::MeshRenderer* bg = SceneBasics::CameraAndBackground();
    // The lobby wears the background the player chose, like the title.
    bg->material->SetTexture(eng::Texture::Load(eng::Cat("Bg/background0", eng::PlainPrefs::GetInt("SelectBG", 0))));

    eng::GameObject* panelObj = eng::UIRoot::CreateChild("LobbyPanel");
    panelObj->AddComponent<eng::UIPanel>();
    eng::Transform* t = panelObj->transform();
    auto* lobby = eng::GameObject::Create("LobbyManager")->AddComponent<LobbyManager>();
    lobby->levelItemPrefab = LevelItemTemplate::kName;

    eng::UISprite* card = UiFactory::Sprite("Card", t, "popup_panel_blue", kCardPos, 0, kCardW, kCardH);
    card->SetAlpha(0.92f);
    UiFactory::Sprite("Ribbon", t, "popup_title_ribbon", kRibbonPos, 2, kRibbonW, kRibbonH);
    UiFactory::Caption("Title", t, LocalText("스테이지 선택", "Choose a level"), kRibbonPos + Vector3{0, 6, 0}, 38, 3,
                       kRibbonW - 120);
    lobby->homeButton = UiFactory::Round("HomeButton", t, "btn_round_blue", "icon_home", kHomePos, kRoundSize, 4);
    BuildScrollBar(t, lobby);
    BuildGrid(t, lobby);
    BuildWorldBanner(t, lobby);
    // A drag anywhere on the card scrolls too, not only a drag that starts on a button.
    card->gameObject()->AddComponent<eng::UICollider>();
    card->gameObject()->AddComponent<eng::UIDragScrollView>()->scrollView = lobby->scrollView.get();

    lobby->StartBtn = UiFactory::Pill("StartButton", t, "btn_pill_green", kStartPos, kStartW, kStartH, "icon_play",
                                      LocalText("레벨 1 시작", "Level 1  Play"), 4);
    for (eng::Transform* c : lobby->StartBtn->transform()->children())
        if (c->gameObject()->name == "Label") lobby->startCaption = c->gameObject()->GetComponent<eng::UILabel>();
}

void LobbyScene::Register() {
    LevelItemTemplate::Register();
    if (!eng::SceneManager::HasScene(kSceneName)) eng::SceneManager::Register(kSceneName, &LobbyScene::Build);
}
