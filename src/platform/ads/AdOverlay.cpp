/*
 * Plays an animated teaser on a layer over the interface while a network's video runs. Open builds
 * the widgets on first use, ties the layer to the network and resets it; Close unties and hides
 * it, leaving the widgets for the next show. While the network is showing, Update advances a
 * clock, Animate turns that clock into poses, and ShowTime copies the network's own progress to
 * the countdown, bar and reward line. The clock drives only the pictures: when the video is
 * complete is the network's decision.
 */
#include "platform/ads/AdOverlay.h"
#include "platform/core/Context.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/VideoAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Layers.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace eng {
namespace {

// Keeps the layer in the current Context instead of a plain static, so each Context has its own.
struct OverlaySlot {
    Ref<AdOverlay> value;
};
Ref<AdOverlay>& Overlay() { return Context::Current().Get<OverlaySlot>().value; }

// Layout in reference pixels of the 1280 x 720 view.
constexpr int kCardW = 880, kCardH = 590;
constexpr Vector3 kWindowPos{0, 45, 0};
constexpr int kWindowW = 720, kWindowH = 330;
constexpr Vector3 kCannonPos{-285, -60, 0};
constexpr Vector3 kBasketPos{270, -62, 0};
// The muzzle's distance from the cannon's centre, and the barrel's angle in degrees; Animate uses
// both to place the ball at the start of its flight.
constexpr float kMuzzle = 52, kCannonAngle = 48;
constexpr float kArcHeight = 215;
// One teaser round: the flight, then the sparkle in the basket.
constexpr float kFlightSeconds = 1.2f, kRoundSeconds = 1.9f;
// Each count wraps the round number into a sprite number, so 12 ball skins need sprites 0 to 11.
// Cannon and background names put one digit after a fixed 0, so those two counts must not exceed
// 10.
constexpr int kBallSkins = 12, kBasketSkins = 6, kCannonSkins = 6, kBackgrounds = 5;

const Color kInk{0.23f, 0.25f, 0.35f, 1};

// Picks the language at the moment of the call. Labels filled in Build therefore keep the language
// of the first show, while the headline is chosen again each round.
std::string Text(const char* ko, const char* en) { return Device::Language() == "ko" ? ko : en; }

UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int depth, int w,
                 int h, bool sliced = false) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* s = go->AddComponent<UISprite>();
    s->spriteName = sprite;
    s->depth = depth;
    if (sliced) s->type = UISpriteType::Sliced;
    s->SetDimensions(w, h);
    return s;
}

UILabel* Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos, int size, Color color,
               int depth, int width = 700) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* l = go->AddComponent<UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->SetDimensions(width, size + 10);
    return l;
}

// Runs from 0 at t = 0 to 1 at t = 1 but overshoots on the way: t = 0.5 gives about 1.09. Animate
// relies on the exact 1 at the end to bring the basket back to its normal size.
float EaseOutBack(float t) {
    const float c = 1.70158f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

const char* Headline(int round) {
    switch (round % 3) {
        case 0: return "new-balls";
        case 1: return "new-baskets";
        default: return "new-cannons";
    }
}

std::string HeadlineText(int round) {
    std::string h = Headline(round);
    if (h == "new-balls") return Text("새 캔디 볼을 모아 보세요!", "New candy balls to collect!");
    if (h == "new-baskets") return Text("바구니를 예쁘게 꾸며 보세요!", "Dress up your basket!");
    return Text("반짝이는 새 대포!", "Shiny new cannons!");
}

}  // namespace

AdOverlay* AdOverlay::Get() { return Overlay().get(); }

// Creates the whole widget tree once under a single root, so that showing and hiding is one
// SetActive call. Positions are in reference pixels relative to the parent, and the root's scale
// converts them for the scene.
AdOverlay* AdOverlay::Build() {
    // The interface camera of the scene draws the layer and routes its taps.
    UIRoot::Ensure();
    GameObject* root = GameObject::Create("AdOverlay");
    root->layer = kInterfaceLayer;
    root->transform()->localScale = {UIRoot::kScale, UIRoot::kScale, UIRoot::kScale};
    GameObject::DontDestroyOnLoad(root);
    auto* panel = root->AddComponent<UIPanel>();
    panel->renderQueue = UIRenderQueue::StartAt;
    panel->startingRenderQueue = kRenderQueue;
    auto* o = root->AddComponent<AdOverlay>();
    Transform* t = root->transform();

    // Covers the whole window and takes every tap, so nothing under the video reacts.
    UISprite* blocker = Sprite("AdBlocker", t, "ui_white", {}, 0, 2600, 1500);
    blocker->color = {0.07f, 0.05f, 0.15f, 0.93f};
    blocker->gameObject()->AddComponent<UICollider>();

    Sprite("AdCard", t, "popup_panel_blue", {0, 0, 0}, 1, kCardW, kCardH, true);
    UISprite* badge = Sprite("AdSponsored", t, "btn_pill_yellow", {-300, kCardH * 0.5f - 40, 0}, 3, 230, 66, true);
    Label("AdSponsoredLabel", badge->transform(), Text("광고", "SPONSORED"), {0, 3, 0}, 26, Color::white(), 4, 210);

    Sprite("AdWindowFrame", t, "ui_panel_white", kWindowPos, 2, kWindowW + 24, kWindowH + 24, true);
    o->window_ = Sprite("AdWindow", t, "skin_image_BG00", kWindowPos, 3, kWindowW, kWindowH);
    o->cannonBody_ = Sprite("AdCannonBody", t, "imgame_image_cannon03_00-2", kCannonPos, 5, 112, 112);
    o->cannonHead_ = Sprite("AdCannonHead", t, "imgame_image_cannon03_00-1", kCannonPos, 6, 112, 112);
    o->cannonHead_->transform()->localRotation = Quaternion::Euler(0, 0, kCannonAngle);
    o->basket_ = Sprite("AdBasket", t, "ingame_imagne_gaol_0", kBasketPos, 7, 81, 108);
    o->ball_ = Sprite("AdBall", t, "imgame_image_ball01-0", kCannonPos, 8, 48, 48);
    for (int i = 0; i < 5; ++i)
        o->sparkles_[i] = Sprite("AdSparkle", t, i % 2 ? "fx_star" : "fx_sparkle", kBasketPos, 9, 40, 40);

    UISprite* bar = Sprite("AdProgress", t, "ui_gauge_bg", {0, kWindowPos.y - kWindowH * 0.5f - 30, 0}, 3, kWindowW, 22,
                           true);
    // Eight pixels narrower than its bar, which leaves a rim of four on each side.
    o->progress_ = Sprite("AdProgressFill", bar->transform(), "ui_gauge_fill_pink", {}, 4, kWindowW - 8, 14);
    o->progress_->type = UISpriteType::Filled;
    o->progress_->fillDirection = UIFillDirection::Horizontal;

    o->headline_ = Label("AdHeadline", t, HeadlineText(0), {0, -200, 0}, 36, kInk, 4);
    Label("AdTagline", t, Text("스킨 상점에서 만나요", "Find them in the skin shop"), {0, -246, 0}, 24, kInk, 4);

    GameObject* timer = UIRoot::CreateChild("AdCountdown", t);
    timer->transform()->localPosition = {300, kCardH * 0.5f - 40, 0};
    // Parent of the badge, the number and the caption, so ShowTime hides all three at once when
    // the reward line takes their place.
    o->countdownBadge_ = timer;
    Sprite("AdCountdownBadge", timer->transform(), "btn_round_violet", {70, 0, 0}, 3, 74, 78);
    // The "5" is only a filler: Open runs ShowTime through Reset before the layer becomes visible.
    o->countdown_ = Label("AdCountdownNumber", timer->transform(), "5", {70, 4, 0}, 38, Color::white(), 4, 70);
    o->countdownCaption_ = Label("AdCountdownCaption", timer->transform(), Text("보상까지", "Reward in"), {-58, 2, 0},
                                 24, kInk, 4, 150);
    o->countdownCaption_->alignment = TextAlignment::Right;

    o->rewardLine_ = UIRoot::CreateChild("AdRewardLine", t);
    o->rewardLine_->transform()->localPosition = {150, kCardH * 0.5f - 40, 0};
    Sprite("AdRewardPill", o->rewardLine_->transform(), "btn_pill_green", {}, 3, 480, 66, true);
    Sprite("AdRewardIcon", o->rewardLine_->transform(), "icon_gift", {-200, 2, 0}, 4, 48, 48);
    Label("AdRewardText", o->rewardLine_->transform(),
          Text("보상 획득! 닫으면 받아요", "Reward earned! Close to collect"), {26, 3, 0}, 24, Color::white(), 4, 400);

    // Works from the first frame: closing early ends the video without the reward.
    UISprite* close = Sprite("AdCloseButton", t, "btn_round_grey", {kCardW * 0.5f + 60, kCardH * 0.5f - 10, 0}, 6, 84,
                             88);
    close->gameObject()->AddComponent<UICollider>();
    // Looks the network up at the time of the tap and captures nothing, so one button serves
    // whichever network is showing, and a tap with none showing does nothing.
    UIEventListener::Get(close->gameObject())->onClick = [](GameObject*) {
        if (VideoAdNetwork* n = VideoAdNetwork::Showing()) n->CloseShow();
    };
    Sprite("AdCloseIcon", close->transform(), "icon_close", {0, 2, 0}, 7, 52, 52);

    root->SetActive(false);
    Overlay() = o;
    return o;
}

// Keeps a plain pointer to the network, which must stay alive until Close. The pointer is set
// before Reset because ShowTime returns early without it, and the layer is activated last so that
// its first frame already shows the new video.
void AdOverlay::Open(VideoAdNetwork& network) {
    AdOverlay* o = Get();
    if (!o) o = Build();
    o->network_ = &network;
    o->Reset();
    o->gameObject()->SetActive(true);
}

void AdOverlay::Close() {
    if (AdOverlay* o = Get()) {
        o->network_ = nullptr;
        o->gameObject()->SetActive(false);
    }
}

void AdOverlay::Reset() {
    // A new show starts its teaser where the last one stopped, so repeated videos vary.
    clock_ = 0;
    // round_ is the last round drawn, or -1 before the first show. A 5 s video draws rounds 0 to
    // 2, so the next one opens with round 3.
    firstRound_ = round_ + 1;
    // The new first round differs from round_, so this call also swaps the sprites and the
    // headline.
    Animate(0);
    ShowTime();
}

void AdOverlay::Update() {
    if (!network_ || !network_->isShowing()) return;
    clock_ += Time::unscaledDeltaTime();
    Animate(clock_);
    ShowTime();
}

void AdOverlay::ShowTime() {
    if (!network_) return;
    const bool done = network_->showCompleted();
    countdownBadge_->SetActive(!done);
    rewardLine_->SetActive(done);
    // Rounds up, so 4.2 s left reads 5 and the number reaches 0 only at the end. The small offset
    // keeps a float remainder such as 3.0004 from showing as 4.
    countdown_->text = std::to_string(static_cast<int>(std::ceil(network_->showRemaining() - 1e-3f)));
    // The floor keeps the division below away from zero.
    const float length = std::max(0.01f, network_->settings().videoSeconds);
    progress_->fillAmount = done ? 1.0f : std::clamp(network_->showElapsed() / length, 0.0f, 1.0f);
}

// Poses the teaser for a given time. Everything is computed from seconds alone, apart from round_,
// which remembers whose sprites are in place, so a skipped or long frame leaves no error behind.
void AdOverlay::Animate(float seconds) {
    const int round = firstRound_ + static_cast<int>(seconds / kRoundSeconds);
    // Time within the round: at 4 s, two rounds of 1.9 s have passed and t is 0.2.
    const float t = std::fmod(seconds, kRoundSeconds);
    // Names and text are set only when the round changes, not every frame.
    if (round != round_) {
        round_ = round;
        ball_->spriteName = "imgame_image_ball01-" + std::to_string(round % kBallSkins);
        basket_->spriteName = "ingame_imagne_gaol_" + std::to_string(round % kBasketSkins);
        const std::string cannon = "imgame_image_cannon03_0" + std::to_string(round % kCannonSkins);
        cannonHead_->spriteName = cannon + "-1";
        cannonBody_->spriteName = cannon + "-2";
        window_->spriteName = "skin_image_BG0" + std::to_string(round % kBackgrounds);
        headline_->text = HeadlineText(round);
    }
    const float rad = kCannonAngle * 0.017453292f;
    // The flight starts at the barrel's tip, 52 pixels from the centre at 48 degrees: about (-250,
    // -21).
    const Vector3 from = kCannonPos + Vector3{std::cos(rad), std::sin(rad), 0} * kMuzzle;
    const Vector3 to = kBasketPos + Vector3{0, 6, 0};
    Transform* ball = ball_->transform();
    if (t < kFlightSeconds) {
        const float s = t / kFlightSeconds;
        // A straight line plus a parabola that is 0 at both ends and peaks at kArcHeight halfway,
        // where 4 * s * (1 - s) is 1.
        ball->localPosition = Vector3::LerpUnclamped(from, to, s) + Vector3{0, 4 * kArcHeight * s * (1 - s), 0};
        // One and a half clockwise turns over the flight.
        ball->localRotation = Quaternion::Euler(0, 0, -540 * s);
    } else {
        ball->localPosition = to;
    }
    // The cannon kicks back as it fires; the basket squashes as the ball lands.
    const float kick = t < 0.15f ? (1 - t / 0.15f) : 0;
    // Jumps 10 pixels back against the barrel's direction at t = 0 and eases home within 0.15 s.
    cannonHead_->transform()->localPosition = kCannonPos - Vector3{std::cos(rad), std::sin(rad), 0} * (10 * kick);
    // Stays 1 during the flight, which gives a squash of 1 and a basket at rest. On landing it
    // restarts at 0, so the basket begins 0.85 high and 1.15 wide and recovers in 0.35 s.
    const float land = t >= kFlightSeconds ? std::min(1.0f, (t - kFlightSeconds) / 0.35f) : 1;
    const float squash = 0.85f + 0.15f * EaseOutBack(land);
    basket_->transform()->localScale = {2 - squash, squash, 1};
    for (int i = 0; i < 5; ++i) {
        UISprite* s = sparkles_[i];
        const bool on = t >= kFlightSeconds;
        s->SetAlpha(on ? 1 - land : 0);
        // Fans the five sparkles out from 40 to 140 degrees, above the basket. Each drifts from 20
        // to 90 pixels away while it grows and fades out.
        const float a = (40 + 25 * i) * 0.017453292f;
        s->transform()->localPosition = kBasketPos + Vector3{std::cos(a), std::sin(a), 0} * (20 + 70 * land);
        s->transform()->localScale = Vector3{1, 1, 1} * (0.6f + 0.6f * land);
    }
}

}  // namespace eng
