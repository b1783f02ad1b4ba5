#include "frontend/SubRewardPopupLayout.h"

#include <algorithm>
#include <string>

#include "frontend/RewardWidgets.h"
#include "frontend/SubRewardPopup.h"
#include "gameplay/CannonItem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPanelSorted.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/IdleMotion.h"
#include "shell/LocalText.h"
#include "shell/PopupWidgets.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::UIRoot;
using eng::UISprite;
using eng::Vector3;

namespace {

// Layout in reference pixels of the 1280 x 720 view, origin at the centre.
constexpr int kFrameW = 760, kFrameH = 580;
const Vector3 kPicturePos{0, 40, 0};
constexpr float kPictureScale = 2.2f;  // the progress sprites keep their own sizes inside
constexpr float kCannonSize = 250;
constexpr float kBasketScale = 3.0f;
const Vector3 kLabelPos{-14, -150, 0};
constexpr float kPercentX = 70, kPercentGap = 4;  // the sign's place right of the digits' middle
// OK, 260 wide, spans -130 to 130 and would overlap the video button (-290 to 10) and the decline
// button (60 to 280). SubRewardPopup therefore hides OK when it shows the video button.
const Vector3 kOkPos{0, -228, 0};
const Vector3 kAdsPos{-140, -228, 0};
const Vector3 kDeclinePos{170, -228, 0};
const Color kInk = Color::FromHex("#3A3F58");

eng::MeshRenderer* CannonPart(const std::string& name, Transform* parent, int depth) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    auto* mesh = go->AddComponent<eng::UIPanelSorted<eng::MeshRenderer>>();
    mesh->depth = depth;
    mesh->size = {kCannonSize, kCannonSize};
    return mesh;
}

// The cannon that shows a cannon skin: the play scene's cannon parts, drawn in the popup.
CannonItem* BuildCannon(Transform* parent) {
    GameObject* go = UIRoot::CreateChild("Cannon", parent);
    go->transform()->localPosition = kPicturePos + Vector3{0, -10, 0};
    auto* cannon = go->AddComponent<CannonItem>();
    UiFactory::Picture("Burst", go->transform(), "reward_burst", {0, 10, 0}, 3, 470, 470)
        ->gameObject()
        ->AddComponent<IdleMotion>()
        ->spinDegreesPerSecond = 20;
    // The barrel hangs on Head and the body does not, so turning Head aims the barrel alone.
    eng::MeshRenderer* body = CannonPart("Body", go->transform(), 6);
    GameObject* head = UIRoot::CreateChild("Head", go->transform());
    eng::MeshRenderer* barrel = CannonPart("Barrel", head->transform(), 5);
    auto* ani = head->AddComponent<eng::Animation>();
    // A shot pushes the barrel back 25 units, a tenth of 250, squashes it, and has it at rest
    // again by 0.22 s. The clip addresses its target by name, so "Barrel" here must match the
    // child created above. The motion is in Head's space, so the recoil follows the angle of the
    // head.
    const float recoil = kCannonSize * 0.1f;
    ani->AddClip(eng::AnimationClip::Builder(CannonItem::kShotClip)
                     .Target("Barrel")
                     .Scale(0, {1, 1, 1})
                     .Scale(0.06f, {0.86f, 1.12f, 1})
                     .Scale(0.22f, {1, 1, 1})
                     .Position(0, {0, 0, 0})
                     .Position(0.06f, {-recoil, 0, 0})
                     .Position(0.22f, {0, 0, 0})
                     .Build());
    // The muzzle: 52 of the 112 sprite pixels right of the pivot.
    eng::ParticleSystem* muzzle = RewardWidgets::Burst("Muzzle", head->transform(), "fx_puff",
                                                       Color::FromHex("#FFF6CC"), 46, 260, 0.5f, 14, 7);
    // 250 * 52 / 112 is about 116 units. The muzzle hangs on Head and not on Barrel, so the recoil
    // does not drag it along.
    muzzle->transform()->localPosition = {kCannonSize * 52.0f / 112.0f, 0, 0};
    muzzle->shape = eng::ParticleShape::Cone;
    muzzle->shapeAngle = 25;
    // Turns the emitter's local up direction onto +x, the side on which the muzzle lies.
    muzzle->transform()->localRotation = eng::Quaternion::Euler(0, 0, -90);
    cannon->headTrans = head->transform();
    cannon->bodyTrans = body->transform();
    cannon->ani = ani;
    cannon->shotParticle = muzzle;
    cannon->headMesh = barrel;
    cannon->bodyMesh = body;
    cannon->SetHeadAngle(35);
    return cannon;
}

void BuildProgress(SubRewardPopup* popup, Transform* t) {
    GameObject* gage = UIRoot::CreateChild("Gage", t);
    gage->transform()->localPosition = kPicturePos;
    gage->transform()->localScale = {kPictureScale, kPictureScale, 1};
    popup->progressBGImage = UiFactory::Picture("ProgressBG", gage->transform(), "stagereward_image_CG0-1", {}, 4, 125,
                                                108);
    UISprite* fill = UiFactory::Picture("Progress", gage->transform(), "stagereward_image_CG0", {}, 5, 119, 102);
    fill->type = eng::UISpriteType::Filled;
    fill->fillDirection = eng::UIFillDirection::Vertical;
    fill->fillAmount = 0;
    popup->progressImage = fill;
    popup->gageObj = gage;
    // Its bottom edge stays clear of the OK button however tall the text size makes the digits.
    const Vector3 labelAt = kLabelPos + Vector3{0, UiFactory::TextGrowth(54 + RewardWidgets::kLabelPad) * 0.5f, 0};
    popup->progressLabel = UiFactory::TextBox("ProgressLabel", t, "000", labelAt, 54, Color::FromHex("#FF5A8A"), 6, 200,
                                              54 + RewardWidgets::kLabelPad);
    eng::UILabel* percent = UiFactory::TextBox("Percent", t, "%", labelAt + Vector3{kPercentX, -4, 0}, 40,
                                               Color::FromHex("#FF5A8A"), 6, 60, 40 + RewardWidgets::kLabelPad);
    // The sign follows the digits as wide as they are drawn (wider at a larger text size).
    const float after = popup->progressLabel->printedSize().x * 0.5f + kPercentGap + percent->printedSize().x * 0.5f;
    percent->transform()->localPosition = labelAt + Vector3{std::max(kPercentX, after), -4, 0};
}

}  // namespace

SubRewardPopup* BuildSubRewardPopup(Transform* parent) {
    auto* popup = PopupWidgets::Root<SubRewardPopup>("SubRewardPopup", parent);
    eng::GameObject* root = popup->gameObject();
    Transform* t = root->transform();

    popup->backCollider = PopupWidgets::Shade("Back", t, RewardWidgets::Dim(0.55f));
    RewardWidgets::Window(t, "popup_panel_blue", kFrameW, kFrameH, LocalText("스킨 선물", "Skin gift"));
    UiFactory::TextBox("Hint", t, LocalText("새 레벨을 깰 때마다 채워져요", "Every new level fills it up"), {0, 205, 0},
                       26, kInk, 3, 600, 26 + RewardWidgets::kLabelPad);

    BuildProgress(popup, t);
    popup->cannon = BuildCannon(t);
    // FillEffect puts the earned basket's sprite in before showing this; the size stays 162 x 216,
    // three times 54 x 72.
    popup->goal = UiFactory::Picture("Goal", t, "ingame_imagne_gaol_0", kPicturePos, 6,
                                     static_cast<int>(54 * kBasketScale), static_cast<int>(72 * kBasketScale));
    UiFactory::Picture("Burst", popup->goal->transform(), "reward_burst", {0, 0, 0}, 3, 470, 470)
        ->gameObject()
        ->AddComponent<IdleMotion>()
        ->spinDegreesPerSecond = 20;

    // Despite the field's name, FillEffect plays this for baskets as well as cannons.
    popup->cannonEffect = RewardWidgets::Burst("RevealEffect", t, "fx_confetti", Color::white(), 26, 700, 1.6f, 70, 8);
    popup->cannonEffect->transform()->localPosition = kPicturePos;
    popup->cannonEffect->gravityModifier = 0.12f;
    popup->cannonEffect->startColor = Color::FromHex("#FFD23F");

    popup->okButton = RewardWidgets::Pill("OkButton", t, "btn_pill_blue", kOkPos, 260, 92, "icon_check",
                                          LocalText("확인", "OK"), 6);
    popup->showAdsButton = RewardWidgets::Pill("AdsButton", t, "btn_pill_green", kAdsPos, 300, 92, "icon_video",
                                               LocalText("스킨 받기", "Get the skin"), 6);
    popup->hideCloseButton = RewardWidgets::Pill("CloseButton", t, "btn_pill_grey", kDeclinePos, 220, 92, "",
                                                 LocalText("괜찮아요", "No thanks"), 6);
    return popup;
}
