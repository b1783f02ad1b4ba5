#include "frontend/CookieRewardPopupLayout.h"

#include <string>

#include "frontend/CookieRewardItem.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/RewardWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPanelSorted.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/IdleMotion.h"
#include "shell/LocalText.h"
#include "shell/PopupWidgets.h"
#include "shell/TextToSprite.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::UIRoot;
using eng::UISprite;
using eng::Vector3;

namespace {

// Layout in reference pixels of the 1280 x 720 view, origin at the centre.
constexpr int kFrameW = 1080, kFrameH = 620;
constexpr float kCellStep = 140;
const Vector3 kGridCentre{-20, 0, 0};
const Vector3 kShowcase{-380, 40, 0};
const Vector3 kBalance{380, 165, 0};
const Vector3 kChancesPos{380, 60, 0};
constexpr float kChanceStep = 72;
const Vector3 kAdsPos{380, -65, 0};
const Vector3 kNextPos{380, -195, 0};
// Inside the window's top-right corner, clear of the play scene's pause button beyond it.
const Vector3 kClosePos{490, 250, 0};
constexpr int kCloseSize = 76;
constexpr int kCookieSize = 124;
// One effect for each pick of a round, so three cookies opened quickly can all have coins in
// flight. GoldEffect takes them in turn.
constexpr int kCoinEffects = 3;
const Color kInk = Color::FromHex("#3A3F58");
const Color kGold = Color::FromHex("#FFC83D");

// Makes a number display from digit sprites. Init comes last, when the sprite prefix, atlas, size,
// depth and alignment are all set.
TextToSprite* Digits(const std::string& name, Transform* parent, Vector3 pos, int w, int h, int depth, TTS_ALING al) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* tts = go->AddComponent<TextToSprite>();
    tts->ImageFrontName = "GP_0_";
    tts->atlas = "Game";
    tts->spriteWidth = w;
    tts->spriteHeight = h;
    tts->SprDepth = depth;
    tts->aline = al;
    tts->Init();
    return tts;
}

// One cookie: the closed cookie (the tap target), and under it the two faces on a slip of
// fortune paper.
GameObject* MakeRewardItem(Transform* parent) {
    // Depths do the layering: plate 4, paper 5, ball or coin 7, digits 8 and the closed cookie 9
    // on top. Each face has its own parent object, so the item can switch a whole face on or off
    // with one call.
    GameObject* root = UIRoot::CreateChild("RewardItem", parent);
    auto* item = root->AddComponent<CookieRewardItem>();
    Transform* t = root->transform();
    UiFactory::Picture("Plate", t, "cookie_reward_plate", {0, -34, 0}, 4, 118, 40);

    GameObject* skin = UIRoot::CreateChild("SkinFace", t);
    UiFactory::Picture("Paper", skin->transform(), "cookie_fortune_paper", {0, 0, 0}, 5, 128, 92);
    // The ball picture is only a first value; SetItemInfo replaces it with the dealt ball.
    item->skinSprite = UiFactory::Picture("Ball", skin->transform(), "imgame_image_ball02-0", {0, 4, 0}, 7, 76, 76);
    item->skinItem = skin;

    GameObject* gold = UIRoot::CreateChild("GoldFace", t);
    UiFactory::Picture("Paper", gold->transform(), "cookie_fortune_paper", {0, 0, 0}, 5, 128, 92);
    item->goldSprite = UiFactory::Picture("Coin", gold->transform(), "icon_gold", {0, 16, 0}, 7, 46, 46);
    item->goldTTS = Digits("Amount", gold->transform(), {0, -22, 0}, 22, 30, 8, TTS_ALING::CENTER);
    item->goldItem = gold;

    // Named "Cookie_<n>" by the popup once it knows the cookie's place.
    UISprite* cap = UiFactory::Picture("Cookie", t, CookieRewardItem::kClosedSprite, {0, 4, 0}, 9, kCookieSize,
                                       kCookieSize);
    item->capSprite = cap;
    item->capItem = cap->gameObject();
    // The listener sits on the cookie picture, so hiding capItem also takes away the tap target
    // and the face below does not react to taps.
    item->clickListener = UiFactory::MakeListener(cap);
    return root;
}

// Shows the ball on offer at the left. The trail at depth 5 runs between the glow at 3 and the
// ball at 6. The ball is 110 wide, so its half width of 55 stays well inside the orbit radius of
// 78.
void BuildShowcase(CookieRewardPopup* popup, Transform* t) {
    UiFactory::Sprite("Showcase", t, "ui_panel_white", kShowcase, 2, 250, 330);
    UiFactory::TextBox("ShowcaseTitle", t, LocalText("오늘의 쿠키볼", "Prize ball"), kShowcase + Vector3{0, 130, 0}, 28,
                       kInk, 3, 240, 28 + RewardWidgets::kLabelPad);
    UiFactory::Picture("Glow", t, "reward_burst", kShowcase + Vector3{0, 10, 0}, 3, 220, 220)->SetAlpha(0.55f);
    popup->bestItem = UiFactory::Picture("BestItem", t, "imgame_image_ball02-0", kShowcase + Vector3{0, 10, 0}, 6, 110,
                                         110);
    // The trail head circles the prize, so the ball's own trail colour shows.
    GameObject* head = UIRoot::CreateChild("TrailHead", t);
    head->transform()->localPosition = kShowcase + Vector3{0, 10, 0};
    auto* motion = head->AddComponent<IdleMotion>();
    motion->orbitRadius = 78;
    motion->orbitDegreesPerSecond = 220;
    auto* trail = head->AddComponent<eng::UIPanelSorted<eng::TrailRenderer>>();
    trail->depth = 5;
    // At 220 degrees per second, 0.45 seconds of trail covers an arc of about 99 degrees, a little
    // over a quarter of the circle.
    trail->time = 0.45f;
    trail->startWidth = 18.0f / 360.0f;
    trail->endWidth = 0;
    trail->minVertexDistance = 0.004f;
    // These colours last until SetItemList finds a trail preset for the ball on offer.
    trail->colorGradient = eng::Gradient::Linear({1, 0.56f, 0.69f, 0.9f}, {1, 0.82f, 0.25f, 0});
    popup->Trail = trail;
    UiFactory::TextBox("ShowcaseHint", t, LocalText("쿠키 속에 숨어 있어요!", "Hidden in one cookie!"),
                       kShowcase + Vector3{0, -118, 0}, 22, kInk, 3, 240, 22 + RewardWidgets::kLabelPad);
}

void BuildSidePanel(CookieRewardPopup* popup, Transform* t) {
    UiFactory::Sprite("BalancePanel", t, "ui_gold_panel", kBalance, 3, 250, 76);
    UISprite* coin = UiFactory::Picture("BalanceCoin", t, "icon_gold", kBalance + Vector3{-95, 0, 0}, 5, 58, 58);
    popup->targetObj = coin->gameObject();
    popup->currentGold = Digits("Balance", t, kBalance + Vector3{100, 0, 0}, 28, 38, 6, TTS_ALING::RIGHT);

    UiFactory::TextBox("ChancesTitle", t, LocalText("남은 기회", "Picks left"), kChancesPos + Vector3{0, 52, 0}, 24,
                       kInk, 3, 240, 24 + RewardWidgets::kLabelPad);
    for (int i = 0; i < CookieRewardPopup::kChances; ++i) {
        Vector3 at = kChancesPos + Vector3{(i - 1) * kChanceStep, 0, 0};
        UiFactory::Picture("ChanceSlot" + std::to_string(i), t, "ingame_cookie_slot", at, 3, 64, 64);
        popup->CurrentChance.push_back(
            UiFactory::Picture("Chance" + std::to_string(i), t, CookieRewardItem::kClosedSprite, at, 4, 56, 56));
    }
    popup->AddChanceListener = RewardWidgets::Pill("AdsButton", t, "btn_pill_green", kAdsPos, 270, 96, "icon_video",
                                                   LocalText("기회 +3", "3 more picks"), 6);
    popup->NextListener = RewardWidgets::Pill("NextButton", t, "btn_pill_blue", kNextPos, 270, 96, "icon_next",
                                              LocalText("다음", "Next"), 6);
    popup->CloseListener = UiFactory::MakeListener(
        UiFactory::RoundFace("CloseButton", t, "btn_round_pink", "icon_close", kClosePos, kCloseSize, 8));
}

void BuildReveal(CookieRewardPopup* popup, Transform* t) {
    // Its own panel, above the cookies, the coins and the buttons.
    GameObject* panel = UIRoot::CreateChild("BestItemPanel", t);
    panel->AddComponent<eng::UIPanel>()->depth = 10;
    Transform* p = panel->transform();
    popup->closeBest = PopupWidgets::Shade("BestItemBack", p, RewardWidgets::Dim(0.72f));
    GameObject* burst = UiFactory::Picture("Burst", p, "reward_burst", {0, 20, 0}, 1, 620, 620)->gameObject();
    auto* spin = burst->AddComponent<IdleMotion>();
    spin->spinDegreesPerSecond = 24;
    // Its top edge stays clear of the window's title however tall the text size makes it.
    const float top = 250 - UiFactory::TextGrowth(48 + RewardWidgets::kLabelPad) * 0.5f;
    UiFactory::TextBox("RevealTitle", p, LocalText("새 쿠키볼 획득!", "New cookie ball!"), {0, top, 0}, 48,
                       Color::white(), 4, 800, 48 + RewardWidgets::kLabelPad);
    popup->bestParticle = RewardWidgets::Burst("BestParticle", p, "fx_sparkle", Color::FromHex("#FFF3B0"), 30, 420,
                                               1.4f, 0, 2);
    popup->bestParticle->loop = true;
    popup->bestParticle->duration = 1;
    popup->bestParticle->emissionRate = 36;
    popup->bestParticle->shapeRadius = 40.0f / 360.0f;
    popup->bestParticle->transform()->localPosition = {0, 20, 0};
    UISprite* ball = UiFactory::Picture("GetBestItem", p, "imgame_image_ball02-0", {0, 0, 0}, 5, 190, 190);
    auto* pop = ball->gameObject()->AddComponent<eng::TweenScale>();
    pop->from = {0.15f, 0.15f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.6f;
    pop->method = eng::UITweener::Method::BounceOut;
    pop->SetEnabled(false);
    popup->GetBestItem = ball;
    popup->closeLabel = UiFactory::TextBox("CloseLabel", p, "", {0, -240, 0}, 30, Color::white(), 4, 800,
                                           30 + RewardWidgets::kLabelPad);
    // Where the won ball flies when the reveal is dismissed: the prize showcase.
    GameObject* target = UIRoot::CreateChild("BestEffectTarget", p);
    target->transform()->localPosition = kShowcase + Vector3{0, 10, 0};
    popup->bestEffectTarget = target;
    popup->bestItemPanel = panel;
}

}  // namespace

CookieRewardPopup* BuildCookieRewardPopup(Transform* parent) {
    // The template has to be registered before the popup's setup runs, since that is where
    // rewardPrefab is instantiated by this name.
    eng::Templates::Register(kCookieRewardItemTemplate, MakeRewardItem);
    auto* popup = PopupWidgets::Root<CookieRewardPopup>("CookieRewardPopup", parent);
    eng::GameObject* root = popup->gameObject();
    Transform* t = root->transform();

    popup->backCollider = PopupWidgets::Shade("Back", t, RewardWidgets::Dim(0.55f));
    RewardWidgets::Window(t, "popup_panel_pink", kFrameW, kFrameH, LocalText("포춘 쿠키", "Fortune cookies"));

    GameObject* grid = UIRoot::CreateChild("Grid", t);
    grid->transform()->localPosition = kGridCentre;
    auto* layout = grid->AddComponent<eng::UIGrid>();
    // Three per line turns the nine cookies into a square of three rows, numbered in the order the
    // popup creates them.
    layout->maxPerLine = 3;
    layout->cellWidth = kCellStep;
    layout->cellHeight = kCellStep;
    layout->centered = true;
    popup->gridParent = grid;
    popup->rewardPrefab = kCookieRewardItemTemplate;
    // The text stays empty here because SetupPopup sets it in the player's language, as it does
    // for the reveal's close label.
    popup->openLabel = UiFactory::TextBox("OpenLabel", t, "", kGridCentre + Vector3{0, -250, 0}, 30, kInk, 3, 600,
                                          30 + RewardWidgets::kLabelPad);

    BuildShowcase(popup, t);
    BuildSidePanel(popup, t);
    for (int i = 0; i < kCoinEffects; ++i) {
        eng::ParticleSystem* coins = RewardWidgets::Burst("GoldRewardParticle" + std::to_string(i), t, "icon_gold",
                                                          Color::white(), 28, 150, 2.3f, 10, 20);
        coins->gravityModifier = 0.06f;
        coins->endSizeMultiplier = 0.6f;
        // The alpha keys hold a coin fully opaque for the first 70 percent of its life and then
        // fade it to nothing.
        coins->colorOverLifetimeEnabled = true;
        // The coins drift toward the balance and fade as they arrive.
        coins->colorOverLifetime = eng::Gradient({{Color::white(), 0}, {Color::white(), 1}},
                                                 {{1, 0}, {1, 0.7f}, {0, 1}});
        // Each effect waits inactive until GoldEffect switches it on at the opened cookie, and it
        // is switched off again after the flight or by ResetEffects.
        coins->gameObject()->SetActive(false);
        popup->goldRewardParticle.push_back(coins);
    }
    BuildReveal(popup, t);
    return popup;
}
