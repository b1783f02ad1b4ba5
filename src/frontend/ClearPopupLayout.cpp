#include "frontend/ClearPopupLayout.h"

#include <string>

#include "frontend/ClearPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/NewEffect.h"
#include "shell/PopupWidgets.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"

using eng::GameObject;
using eng::Transform;
using eng::UISprite;
using eng::Vector3;

namespace {

// Reference pixels of the 1280 x 720 view, from the window's centre.
constexpr int kFrameW = 800, kFrameH = 560;
constexpr float kStarY = 150, kStarStep = 150, kMiddleStarRaise = 18;
// The rays picture: centred a little below the middle star, its glow fading out inside the window.
constexpr int kRaysW = 560, kRaysH = 300;
constexpr float kRaysRise = -16;
constexpr int kStarSize = 112, kMiddleStarSize = 134;
constexpr float kCaptionX = -320, kNumberX = 250, kCoinX = 282;
constexpr float kLineY[] = {62, 24, -14};
constexpr float kTotalY = -66, kGaugeY = -122;
constexpr int kLineAir = 4;
constexpr int kGaugeW = 420, kGaugeH = 34;
constexpr float kSideButtonX = 300, kAdsX = 100;
// Beside the video button, Next is centred on -100 and covers -190 to -10, while the video button
// covers 10 to 190. Wider buttons would use up the gap of 20, so the centres here and in
// ClearPopup must change with the widths.
constexpr int kNextW = 180, kAdsW = 180;
// The balance panel is 64 high and covers -286 to -350: below the frame, which ends at -280, and
// inside the view, which ends at -360.
const Vector3 kGoldPos{0, -318, 0};

TextToSprite* Number(const std::string& name, Transform* parent, Vector3 pos, int w, int h, int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* n = go->AddComponent<TextToSprite>();
    n->ImageFrontName = "GP_0_";
    n->atlas = "Game";
    n->spriteWidth = w;
    n->spriteHeight = h;
    n->SprDepth = depth;
    // Aligned to the right, so a longer number grows to the left, away from its coin.
    n->aline = TTS_ALING::RIGHT;
    return n;
}

eng::UILabel* Caption(const std::string& name, Transform* parent, const std::string& text, float y, int size) {
    // The label is 340 wide and placed by its centre, so half of that is added to put its left
    // edge on kCaptionX.
    eng::UILabel* l = UiFactory::Label(name, parent, text, {kCaptionX + 170, y, 0}, size, UiFactory::Ink(), 5, 340);
    l->alignment = eng::TextAlignment::Left;
    return l;
}

TextToSprite* BonusLine(const std::string& name, Transform* parent, const std::string& caption, float y, bool total) {
    eng::UILabel* l = Caption(name + "Caption", parent, caption, y, total ? 34 : 28);
    // The lines stand at fixed steps: a larger text fills its step (less a little air).
    l->maxBoxHeight = static_cast<int>(total ? kLineY[2] - kTotalY : kLineY[0] - kLineY[1]) - kLineAir;
    UiFactory::Sprite(name + "Coin", parent, "icon_gold", {kCoinX, y, 0}, 5)
        ->SetDimensions(total ? 40 : 32, total ? 40 : 32);
    return total ? Number(name, parent, {kNumberX, y, 0}, 30, 38, 6)
                 : Number(name, parent, {kNumberX, y, 0}, 24, 30, 6);
}

NewEffect* Star(int i, Transform* parent) {
    const bool middle = i == 1;
    const int size = middle ? kMiddleStarSize : kStarSize;
    const Vector3 at{(i - 1) * kStarStep, kStarY + (middle ? kMiddleStarRaise : 0), 0};
    // The empty slot hangs on the window and not on the effect object, so it stays in place
    // whatever the effect does.
    UiFactory::Sprite(eng::Cat("StarSlot", i), parent, "total_image_star_off", at, 4)->SetDimensions(size, size);
    GameObject* go = eng::UIRoot::CreateChild(eng::Cat("StarEffect", i), parent);
    go->transform()->localPosition = at;
    UISprite* burst = UiFactory::Sprite("Burst", go->transform(), "fx_ring", {}, 5);
    burst->SetDimensions(size, size);
    burst->color = eng::Color::FromHex("#FFD23F");
    // The ring grows and fades over the same 0.45 seconds, so it is gone just as it reaches its
    // widest.
    auto* grow = burst->gameObject()->AddComponent<eng::TweenScale>();
    grow->from = {0.6f, 0.6f, 1};
    grow->to = {1.9f, 1.9f, 1};
    grow->duration = 0.45f;
    grow->method = eng::UITweener::Method::EaseOut;
    auto* fade = burst->gameObject()->AddComponent<eng::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.45f;
    fade->method = eng::UITweener::Method::EaseIn;
    UISprite* star = UiFactory::Sprite("Star", go->transform(), "total_image_star", {}, 6);
    star->SetDimensions(size, size);
    // The star drops in from 2.2 times its size, about 246 pixels for an outer star of 112, and
    // bounces to rest at its normal size.
    auto* pop = star->gameObject()->AddComponent<eng::TweenScale>();
    pop->from = {2.2f, 2.2f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->method = eng::UITweener::Method::BounceOut;
    // Left enabled, the tweens could run as soon as the window appears; StarSequence starts each
    // star's effect in its turn.
    for (eng::UITweener* t : std::initializer_list<eng::UITweener*>{grow, fade, pop}) t->SetEnabled(false);
    return go->AddComponent<NewEffect>();
}

void Gauge(ClearPopup* popup, Transform* t) {
    Caption("GaugeCaption", t, LocalText("타겟", "Targets"), kGaugeY, 26);
    // The centre comes to 250 + 40 - 210 = 80, so the gauge runs from -130 to 290 and ends near
    // the coins' right edge.
    const float x = kNumberX + 40 - kGaugeW * 0.5f;
    UiFactory::Sprite("GaugeBg", t, "ui_gauge_bg", {x, kGaugeY, 0}, 4, kGaugeW, kGaugeH);
    UISprite* fill = UiFactory::Sprite("GaugeFill", t, "ui_gauge_fill_gold", {x, kGaugeY, 0}, 5);
    // Ten pixels less each way leave a rim of 5 pixels of the background around the fill.
    fill->SetDimensions(kGaugeW - 10, kGaugeH - 10);
    fill->type = eng::UISpriteType::Filled;
    fill->fillDirection = eng::UIFillDirection::Horizontal;
    fill->fillAmount = 0;
    popup->cookieGage = fill;
}

void Balance(ClearPopup* popup, Transform* t) {
    UiFactory::Sprite("GoldPanel", t, "ui_gold_panel", kGoldPos, 4, 250, 64);
    // The panel's left edge is at -125 and the icon covers -141 to -83, so it overhangs the panel
    // by 16 pixels.
    UiFactory::Sprite("GoldIcon", t, "icon_gold", kGoldPos + Vector3{-112, 0, 0}, 5)->SetDimensions(58, 58);
    popup->totalGold = Number("TotalGold", t, kGoldPos + Vector3{96, 0, 0}, 28, 36, 6);
}

eng::UIEventListener* AdsButton(Transform* t, Vector3 at) {
    // A video for three stars: the camera and the stars say it in any language.
    UISprite* face = UiFactory::Sprite("AdsButton", t, "btn_pill_orange", at, 6, kAdsW, 96);
    UiFactory::Sprite("Icon", face->transform(), "icon_video", {-kAdsW * 0.5f + 40, 3, 0}, 7)->SetDimensions(48, 48);
    // The stars sit at -4, 28 and 60. The first begins at -22, just right of the camera, which
    // ends at -26, and the last ends at 78, inside the button's half width of 90.
    for (int i = 0; i < 3; ++i)
        UiFactory::Sprite(eng::Cat("Star", i), face->transform(), "ui_star_small_on", {-4 + i * 32.0f, 3, 0}, 7)
            ->SetDimensions(36, 36);
    return PopupWidgets::Clickable(face);
}

void Buttons(ClearPopup* popup, Transform* t) {
    const float y = ClearPopup::kNextY;
    popup->LobbyEventListener = PopupWidgets::Round("LobbyButton", t, "btn_round_blue", "icon_levels", "",
                                                    {-kSideButtonX, y, 0}, 6);
    popup->RetryEventListener = PopupWidgets::Round("RetryButton", t, "btn_round_yellow", "icon_retry", "",
                                                    {kSideButtonX, y, 0}, 6);
    // Next is built in the centred place; ClearGame moves it aside when the video button is shown.
    popup->NextEventListener = PopupWidgets::Pill("NextButton", t, "btn_pill_green", "icon_next",
                                                  LocalText("다음", "Next"), {ClearPopup::kNextCentredX, y, 0}, kNextW,
                                                  6);
    popup->AdsEventListener = AdsButton(t, {kAdsX, y, 0});
}

}  // namespace

ClearPopup* BuildClearPopup(Transform* parent) {
    auto* popup = PopupWidgets::Root<ClearPopup>("ClearPopup", parent);
    eng::GameObject* root = popup->gameObject();
    Transform* t = root->transform();
    PopupWidgets::Dimmer(t, popup);
    popup->level = PopupWidgets::Window(t, "popup_panel_pink", kFrameW, kFrameH, "");
    UiFactory::Sprite("Rays", t, "clear_rays", {0, kStarY + kRaysRise, 0}, 2)->SetDimensions(kRaysW, kRaysH);
    for (int i = 0; i < 3; ++i) popup->StarsE.push_back(Star(i, t));
    popup->clearReward = BonusLine("ClearReward", t, LocalText("클리어 보너스", "Clear bonus"), kLineY[0], false);
    popup->StarReward = BonusLine("StarReward", t, LocalText("별 보너스", "Star bonus"), kLineY[1], false);
    popup->CookieReward = BonusLine("CookieReward", t, LocalText("타겟 보너스", "Target bonus"), kLineY[2], false);
    UISprite* rule = UiFactory::Sprite("Rule", t, "ui_white", {0, (kLineY[2] + kTotalY) * 0.5f, 0}, 4);
    rule->SetDimensions(kFrameW - 160, 3);
    rule->color = eng::Color::FromHex("#FFC2D4");
    popup->TotalReward = BonusLine("TotalReward", t, LocalText("합계", "Total"), kTotalY, true);
    Gauge(popup, t);
    Buttons(popup, t);
    Balance(popup, t);
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}
