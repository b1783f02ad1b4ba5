#include "frontend/SkinScene.h"

#include "frontend/GotchaMachineItem.h"
#include "frontend/SkinManager.h"
#include "frontend/SkinSceneParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "progression/SavedKeys.h"
#include "services/GameServices.h"
#include "shell/LocalText.h"
#include "shell/SceneBasics.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using namespace skin_scene;

namespace {

// Layout in reference pixels of the 1280 x 720 view, origin at the centre.
constexpr float kTopRowY = 300;
constexpr Vector3 kHomePos{-580, kTopRowY, 0};
constexpr Vector3 kTitlePos{0, kTopRowY, 0};
// The arrows are 88 wide, so their inner edges lie at 252 - 44 = 208 and clear the title's
// 360-wide box, which ends at 180.
constexpr float kCategoryArrowX = 252;
constexpr Vector3 kGoldPos{455, kTopRowY, 0};
// The 62-high ads button tops out at 226 + 31 = 257, just below the gold panel, whose lower edge
// is at 300 - 36 = 264.
constexpr Vector3 kAdsPos{470, 226, 0};
constexpr float kStageX = -360;
constexpr Vector3 kMachinePos{kStageX, 24, 0};
constexpr float kMachineScale = 0.9f;
constexpr Vector3 kStagePos{kStageX, -14, 0};
constexpr Vector3 kBuyPos{kStageX, -300, 0};
constexpr Vector3 kGridOrigin{180, 112, 0};
constexpr float kCell = 150;
// The x of 330 is the grid origin plus one cell, 180 + 150, which centres the pager on the middle
// of three columns counted from the origin. Move it together with kGridOrigin and kCell.
constexpr Vector3 kPageArrowsPos{330, -306, 0};
const Color kInk = Color::FromHex("#3A3F58");

eng::MeshRenderer* BuildWorld() {
    // The shop stands on the background the player chose.
    eng::MeshRenderer* bg = SceneBasics::CameraAndBackground();
    // A player who has not chosen yet gets index 0. A saved 2 loads "Bg/background2", so each
    // index that can be saved needs a texture of that name.
    bg->material->SetTexture(
        eng::Texture::Load(eng::Cat("Bg/background0", eng::PlainPrefs::GetInt(SavedKeys::SelectBG, 0))));
    bg->color = {1, 1, 1, 1};
    return bg;
}

void BuildTopRow(SkinManager* m, Transform* t) {
    m->homeButton = RoundButton("HomeButton", t, kHomePos, "btn_round_pink", "icon_home", 40);
    m->prevButton = RoundButton("PrevButton", t, {-kCategoryArrowX, kTopRowY, 0}, "btn_round_blue", "icon_arrow_left",
                                40);
    m->nextButton = RoundButton("NextButton", t, {kCategoryArrowX, kTopRowY, 0}, "btn_round_blue", "icon_arrow_right",
                                40);
    m->CurrentCategory = UiFactory::Picture("CategoryTitle", t, "skin_Image_candy", kTitlePos, 40, 360, 92);
    m->CurrentCategory->MakePixelPerfect();

    UiFactory::Sprite("GoldPanel", t, "ui_gold_panel", kGoldPos, 40, 250, 72);
    UiFactory::Picture("GoldIcon", t, "icon_gold", kGoldPos + Vector3{-102, 2, 0}, 42, 60, 60);
    GameObject* digits = eng::UIRoot::CreateChild("Gold", t);
    digits->transform()->localPosition = kGoldPos + Vector3{96, 2, 0};
    // The gold count is drawn with digit sprites instead of a label. The manager gets both the
    // component, to set the number, and its object.
    auto* tts = digits->AddComponent<TextToSprite>();
    tts->ImageFrontName = "GP_0_";
    tts->atlas = "Game";
    tts->spriteWidth = 30;
    tts->spriteHeight = 42;
    tts->SprDepth = 43;
    m->currentGoldTtS = tts;
    m->currentGoldObj = digits;

    eng::UISprite* ads = UiFactory::Sprite("BuyAdsButton", t, "btn_pill_violet", kAdsPos, 40, 200, 62);
    UiFactory::Picture("Icon", ads->transform(), "icon_video", {-58, 3, 0}, 41, 42, 42);
    UiFactory::TextBox("Label", ads->transform(), "+100", {22, 3, 0}, 30, Color::white(), 41, 120, 30 + kLabelPad);
    m->buyAdsButton = Button(ads);
}

// Everything here is parented to the object passed in, so hiding that object also hides the
// sold-out label and the toast.
void BuildBuyButton(SkinManager* m, Transform* t) {
    // Under the button: the catcher that answers taps while the button is off.
    GameObject* blocked = eng::UIRoot::CreateChild("BuyButtonBlocked", t);
    blocked->transform()->localPosition = kBuyPos;
    auto* area = blocked->AddComponent<eng::UIWidget>();
    // Same place and size as the button face below. If one is resized without the other, taps near
    // the edge act differently from taps in the middle.
    area->SetDimensions(300, 88);
    // One below the face's depth of 30, so the live button wins the tap while it is on.
    area->depth = 29;
    blocked->AddComponent<eng::UICollider>();
    m->buyBlockedCatcher = blocked->AddComponent<eng::UIButton>();

    eng::UISprite* buy = UiFactory::Sprite("BuyButton", t, "btn_pill_yellow", kBuyPos, 30, 300, 88);
    UiFactory::Picture("Icon", buy->transform(), "icon_gold", {-72, 3, 0}, 31, 52, 52);
    m->goldValueLabel = UiFactory::TextBox("Price", buy->transform(), "", {26, 3, 0}, 40, Color::FromHex("#8A4B00"), 31,
                                           160, 40 + kLabelPad);
    m->buyButton = Button(buy);

    // The label box is 24 + 12 = 36 high and centred at -300 + 62 = -238, so its lower edge meets
    // the button's top edge at -256. It starts hidden, since ownership is not known while
    // building.
    m->soldOutLabel = UiFactory::TextBox("SoldOut", t,
                                         LocalText("모든 캔디 볼을 모았어요!", "You own every candy ball!"),
                                         kBuyPos + Vector3{0, 62, 0}, 24, kInk, 31, 420, 24 + kLabelPad);
    m->soldOutLabel->gameObject()->SetActive(false);

    GameObject* toast = eng::UIRoot::CreateChild("Toast", t);
    toast->transform()->localPosition = kBuyPos + Vector3{0, 104, 0};
    // Depths 60 and 61 put the toast above the other widgets of the shop, which stay at 43 or
    // lower apart from the machine's capsule, whose depth is set by GotchaMachineItem.
    UiFactory::Sprite("Panel", toast->transform(), "ui_panel_white", {}, 60, 470, 62)->color = {0.23f, 0.25f, 0.35f,
                                                                                                0.92f};
    m->toastLabel = UiFactory::TextBox("Text", toast->transform(), "", {0, 1, 0}, 26, Color::white(), 61, 450,
                                       26 + kLabelPad);
    auto* pop = toast->AddComponent<eng::TweenScale>();
    pop->from = {0.8f, 0.8f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.18f;
    pop->method = eng::UITweener::Method::EaseOut;
    // Kept off so that the pop does not run during the build; whoever shows the toast has to start
    // it.
    pop->SetEnabled(false);
    toast->SetActive(false);
    m->toastObj = toast;
}

void BuildGrid(SkinManager* m, Transform* t) {
    GameObject* grid = eng::UIRoot::CreateChild("Items", t);
    grid->transform()->localPosition = kGridOrigin;
    auto* g = grid->AddComponent<eng::UIGrid>();
    g->maxPerLine = 3;
    g->cellWidth = kCell;
    g->cellHeight = kCell;
    m->parentObj = grid;
    // An inactive holder: whatever is parented under it stays hidden without changing its own
    // active flag.
    GameObject* hidden = eng::UIRoot::CreateChild("HiddenItems", t);
    hidden->SetActive(false);
    m->hideObj = hidden;
    // Just the template's name, not an object. It has to be the constant that RegisterItemTemplate
    // registers, or no card can be made from it.
    m->skinItemPrefab = kItemTemplate;

    GameObject* arrows = eng::UIRoot::CreateChild("SkinPageArrows", t);
    arrows->transform()->localPosition = kPageArrowsPos;
    m->prevSkinButton = RoundButton("PrevSkinButton", arrows->transform(), {-112, 0, 0}, "btn_round_yellow",
                                    "icon_arrow_left", 40);
    m->nextSkinButton = RoundButton("NextSkinButton", arrows->transform(), {112, 0, 0}, "btn_round_yellow",
                                    "icon_arrow_right", 40);
    m->pageLabel = UiFactory::TextBox("Page", arrows->transform(), "", {0, 2, 0}, 32, kInk, 40, 120, 32 + kLabelPad);
    m->SkinPageArrows = arrows;
}

}  // namespace

void SkinScene::Build() {
    eng::MeshRenderer* world = BuildWorld();
    eng::UIRoot* root = eng::UIRoot::Ensure();
    GameObject* shop = eng::UIRoot::CreateChild("Shop", root->transform());
    shop->AddComponent<eng::UIPanel>();
    Transform* t = shop->transform();

    // The persistent services object (advertisements, analytics), made if this is the first scene.
    GameServices::Ensure();

    GameObject* managerObj = eng::UIRoot::CreateChild("SkinManager", t);
    // The manager exists before its fields are set, so code that runs inside AddComponent would
    // still find them null. They are complete once Build reaches its end.
    auto* m = managerObj->AddComponent<SkinManager>();
    m->sceneBackground = world;
    BuildTopRow(m, t);
    BuildGrid(m, t);
    // The candy page's stage: the machine with its buy button.
    GameObject* gotcha = eng::UIRoot::CreateChild("GotchaObject", t);
    m->machine = BuildMachine(gotcha->transform(), kMachinePos, kMachineScale);
    BuildBuyButton(m, gotcha->transform());
    m->GotchaObject = gotcha;
    m->CurrentObject = BuildEquippedStage(m, t, kStagePos);
}

void SkinScene::Register() {
    // Registered along with the scene, so the template is known before Build hands its name to the
    // manager.
    RegisterItemTemplate();
    eng::SceneManager::Register(SkinManager::kSceneName, &SkinScene::Build);
    SkinManager::RegisterStateBlock();
}

void RegisterSkinScene() { SkinScene::Register(); }
