#include "gameplay/GameScene.h"
#include "gameplay/ReplayRecorder.h"

#include <cmath>
#include <memory>
#include <string>

#include "gameplay/AimHelpLayout.h"
#include "gameplay/AimingHud.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/HudLayout.h"
#include "gameplay/PlayJuice.h"
#include "gameplay/PreviewDecor.h"
#include "gameplay/ShotCountItem.h"
#include "gameplay/TutorialGuide.h"
#include "gameplay/TutorialGuideLayout.h"
#include "gameplay/WorldCard.h"
#include "gameplay/WorldScenery.h"
#include "objects/GoalItem.h"
#include "objects/ObjectTemplates.h"
#include "platform/app/App.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/device/Device.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Atlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "shell/BackdropMirror.h"
#include "shell/FadeInOut.h"
#include "shell/GameOptions.h"
#include "shell/LocalText.h"
#include "shell/NewEffect.h"
#include "shell/SceneBasics.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

// --- world layout (world units) ---
constexpr float kFieldWidth = 3.5556f;
constexpr float kGroundTop = -1.0f;
constexpr float kGroundThickness = 0.3f;
constexpr float kBallRadius = 0.04f;
constexpr float kBallBounciness = 0.45f;
constexpr float kBallFriction = 0.4f;
constexpr float kGroundMargin = 0.1f;  // past the field edge a ball falls away
constexpr int kGroundCopies = 2;       // the grass goes on as far as the background does
constexpr float kCannonSize = 0.3f;    // 112 reference px of the cannon sprites
constexpr float kGuideArrowOffset = 0.27f;
constexpr float kPreviewWidth = 0.012f;
constexpr float kLastShotWidth = 0.008f;
constexpr float kPreviewDotSize = 0.05f;
// Converts reference pixels to world units. The 720 px height of the view becomes 2 units and the
// 1280 px width 3.5556, which is kFieldWidth.
constexpr float kRefPixel = 1.0f / 360.0f;
// Head-up labels: wide enough for any text, a line high; round buttons' size.
constexpr int kLabelWidth = 900, kLabelPad = 16;
constexpr int kRoundButtonSize = 88;

// --- interface layout (reference px of the 1280 x 720 view, origin at the centre) ---
constexpr float kTouchAreaSize = 4000;  // covers any window; buttons sit above it
const Vector3 kControllPos{0, -40, 0};
const Vector3 kPausePos{584, 304, 0};
const Vector3 kGiveUpPos{476, 304, 0};
constexpr Vector3 kLevelLabelPos = HudLayout::kLevelLabelPos;
constexpr Vector3 kCookieSlot0 = HudLayout::kCookieSlot0;
constexpr float kCookieSlotStep = HudLayout::kCookieSlotStep;
const Vector3 kTimeSprPos{0, 236, 0};
constexpr Vector3 kShotsLeftPos = HudLayout::kShotsLeftPos;
constexpr int kScorePopups = 8;
const Vector3 kShotCountPos{0, 150, 0};
constexpr float kTokenStep = 46;
constexpr float kStarStep = 56;
const Vector3 kGoldGaugePos{0, 250, 0};
constexpr int kGaugeWidth = 360, kGaugeHeight = 36;
constexpr int kCoinSize = 44;
constexpr float kCoinRise = 70;
// Sets the number of coins as well, since BuildCoins makes one for each sample.
constexpr int kTargetSamplePool = 7;
// The fade peaks as the shot resets (0.5 s after it starts) and clears soon after.
constexpr float kFadeInSeconds = 0.45f;
constexpr float kFadeHoldSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.35f;
// Peak opacity of the cover: the panel reaches 1 while the sprite under it stands at 0.85, and the
// two multiply.
constexpr float kFadeAlpha = 0.85f;

eng::ParticleSystem* Particles(const std::string& name, Transform* parent, const std::string& sprite, Color color,
                               float size, float speed, float lifetime, int burst) {
    GameObject* go = GameObject::Create(name, parent);
    auto* p = go->AddComponent<eng::ParticleSystem>();
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.2f;
    // Particles already emitted stay where they are when the emitter moves. TargetEffect relies on
    // it too, as it steers them with world positions.
    p->simulationSpace = eng::SimulationSpace::World;
    p->startColor = color;
    p->startSize = eng::MinMaxFloat(size * 0.6f, size);
    p->startSpeed = eng::MinMaxFloat(speed * 0.4f, speed);
    p->startLifetime = eng::MinMaxFloat(lifetime * 0.6f, lifetime);
    // The rate that yields the wanted number within the duration: a burst of 8 over 0.2 seconds is
    // 40 per second.
    p->emissionRate = static_cast<float>(burst) / p->duration;
    p->maxParticles = 200;
    p->endSizeMultiplier = 0.3f;
    p->material = UiFactory::SpriteMaterial(sprite);
    p->sortingLayer = eng::SortingLayer::Effects;
    return p;
}

Color Hex(const char* hex) { return Color::FromHex(hex); }

// Parents shared by the build steps. Build sets ui and hud, while BuildEffects sets fx, so a step
// that puts something under fx has to run after it.
struct Built {
    GameMainManager* gm = nullptr;
    Transform* ui = nullptr;  // the interface root
    Transform* fx = nullptr;  // world effects, scaled like the interface
    Transform* hud = nullptr;
    eng::MeshRenderer* bg = nullptr;
};

void BuildWorld(Built& b) {
    b.bg = SceneBasics::CameraAndBackground();
    GameScene::MakeGround();
}

// Adds the trail and the Ball component to the bare physical ball from MakeBallObject. The real
// ball and the dummy both come from here, so they share size, mass and bounce, and differ in name,
// layer and tint.
Ball* MakeBall(const std::string& name, int layer, Color tint) {
    GameObject* go = GameScene::MakeBallObject(name, layer, tint);
    GameObject* trailGo = GameObject::Create("Trail", go->transform());
    auto* trail = trailGo->AddComponent<eng::TrailRenderer>();
    trail->time = 0.35f;
    // Starts at 0.064 units, a little narrower than the ball, and tapers to nothing.
    trail->startWidth = kBallRadius * 1.6f;
    trail->endWidth = 0;
    trail->colorGradient = eng::Gradient::Linear({1, 1, 1, 0.8f}, {1, 1, 1, 0});
    trail->sortingLayer = eng::SortingLayer::Lines;
    // The trail starts switched off, so none is drawn while the ball is first put in place.
    trailGo->SetActive(false);
    auto* ball = go->AddComponent<Ball>();
    ball->body = go->GetComponent<eng::Rigidbody>();
    ball->Trail = trail;
    ball->mesh = go->GetComponent<eng::MeshRenderer>();
    return ball;
}

// The cannon is a fixed body with a head on top. The head is an empty pivot that carries barrel
// and muzzle, so turning it swings both around the cannon's centre.
CannonItem* MakeCannon() {
    GameObject* go = GameObject::Create("Cannon");
    auto* cannon = go->AddComponent<CannonItem>();
    eng::MeshRenderer* body = UiFactory::Quad("Body", go->transform(), {0, 0, 0.02f}, {kCannonSize, kCannonSize},
                                              nullptr, eng::SortingLayer::Blocks, 5);
    GameObject* head = GameObject::Create("Head", go->transform());
    eng::MeshRenderer* barrel = UiFactory::Quad("Barrel", head->transform(), {0, 0, 0.01f}, {kCannonSize, kCannonSize},
                                                nullptr, eng::SortingLayer::Blocks, 6);
    auto* ani = head->AddComponent<eng::Animation>();
    // The recoil animates the barrel and not the head, so it leaves the head's rotation alone. In
    // 0.06 seconds the barrel shortens to 86 percent, widens to 112 and slides back 0.03, and by
    // 0.22 it is at rest again.
    ani->AddClip(eng::AnimationClip::Builder(CannonItem::kShotClip)
                     .Target("Barrel")
                     .Scale(0, {1, 1, 1})
                     .Scale(0.06f, {0.86f, 1.12f, 1})
                     .Scale(0.22f, {1, 1, 1})
                     .Position(0, {0, 0, 0.01f})
                     .Position(0.06f, {-0.03f, 0, 0.01f})
                     .Position(0.22f, {0, 0, 0.01f})
                     .Build());
    // The muzzle: 52 of the 112 sprite pixels right of the pivot.
    eng::ParticleSystem* muzzle = Particles("Muzzle", head->transform(), "fx_puff", Hex("#FFF6CC"), 0.05f, 0.6f, 0.35f,
                                            10);
    // Comes to about 0.139 units along the head's x axis; as a child of the head, the muzzle
    // follows the aim.
    muzzle->transform()->localPosition = {kCannonSize * 52.0f / 112.0f, 0, 0};
    muzzle->shape = eng::ParticleShape::Cone;
    muzzle->shapeAngle = 30;
    // The first level's hint: an arrow off the muzzle along the rest aim.
    eng::MeshRenderer* arrow = UiFactory::Quad(
        "GuideArrow", go->transform(), {kGuideArrowOffset * 0.7071f, kGuideArrowOffset * 0.7071f, 0},
        {84 * kRefPixel, 52 * kRefPixel}, UiFactory::SpriteMaterial("ingame_cannon_guide_arrow"),
        eng::SortingLayer::Effects);
    // The same 45 degrees as the offset above, where 0.7071 is both sine and cosine: 0.27 units
    // along the diagonal are about 0.191 on either axis.
    arrow->transform()->localRotation = eng::Quaternion::Euler(0, 0, 45);
    arrow->gameObject()->SetActive(false);
    cannon->headTrans = head->transform();
    cannon->bodyTrans = body->transform();
    cannon->ani = ani;
    cannon->shotParticle = muzzle;
    cannon->guideArrow = arrow->gameObject();
    cannon->headMesh = barrel;
    cannon->bodyMesh = body;
    return cannon;
}

// A line in world space with room for kLinePositions points, the same number that CalcArc computes
// and sends. Changing one count without the other would break the match.
eng::LineRenderer* MakeLine(const std::string& name, float width, Color color, int order) {
    GameObject* go = GameObject::Create(name);
    auto* line = go->AddComponent<eng::LineRenderer>();
    line->maxPositions = GameMainManager::kLinePositions;
    line->SetPositionCount(GameMainManager::kLinePositions);
    line->startWidth = width;
    line->endWidth = width;
    line->SetColors(color, color);
    line->useWorldSpace = true;
    line->sortingLayer = eng::SortingLayer::Lines;
    line->sortingOrder = order;
    return line;
}

// Fills in b.fx and the sample pool, so it has to run before BuildHud and BuildCoins.
void BuildEffects(Built& b, GameMainManager* gm) {
    // World effects placed with interface-sized offsets (300 units above, 600 toward the
    // viewer) live under a parent scaled like the interface root.
    GameObject* fx = GameObject::Create("Effects");
    // Offsets given in interface units come out right in the world: 300 units become 0.83 and 600
    // become 1.67.
    fx->transform()->localScale = {kRefPixel, kRefPixel, kRefPixel};
    b.fx = fx->transform();
    gm->CrashParticle = Particles("CrashParticle", b.fx, "fx_puff", Hex("#FFFFFF"), 0.05f, 0.5f, 0.4f, 8);
    gm->GameoverParticle = Particles("GameoverParticle", b.fx, "fx_ring", Hex("#FF3B3B"), 0.09f, 0.7f, 0.5f, 14);
    for (int i = 0; i < 2; ++i) {
        auto* p = Particles(eng::Cat("Goal", i + 1, "Particle"), b.fx, "fx_confetti",
                            i == 0 ? Hex("#FFD23F") : Hex("#FF5A5F"), 0.045f, 2.2f, 1.4f, 0);
        p->loop = true;
        p->duration = 1;
        // With lifetimes of at most 1.4 seconds, about 84 particles are alive at once, well below
        // the limit of 200. The fountain loops until GoalEffect stops it after three seconds.
        p->emissionRate = 60;
        p->gravityModifier = 0.35f;
        p->shape = eng::ParticleShape::Cone;
        p->shapeAngle = 18;
        if (i == 0) gm->Goal1Particle = p;
        else gm->Goal2Particle = p;
    }
    gm->ballEffect = Particles("BallEffect", b.fx, "fx_sparkle", Color::white(), 0.05f, 0.8f, 0.6f, 16);
    for (int i = 0; i < kTargetSamplePool; ++i) {
        // The particles live 1.5 to 2.5 seconds, long enough to be there still when TargetEffect
        // begins to pull them in after its one-second wait.
        auto* p = Particles(eng::Cat("TargetSample", i), b.fx, "fx_sparkle", Hex("#FFC83D"), 0.05f, 0.5f, 2.5f, 12);
        p->gravityModifier = 0.5f;
        // Switched off until TargetEffect needs it, and switched off again at the end of that
        // sequence.
        p->gameObject()->SetActive(false);
        gm->targetSample.push_back(p);
    }
    gm->lineRenderer = MakeLine("PreviewLine", kPreviewWidth, {1, 1, 1, 0.95f}, 1);
    // A dark edge under the preview and dots running along it, so it shows over white clouds.
    auto* decor = gm->lineRenderer->gameObject()->AddComponent<PreviewDecor>();
    decor->preview = gm->lineRenderer;
    decor->outline = MakeLine("PreviewOutline", kPreviewWidth * 2.2f, {0.23f, 0.25f, 0.35f, 0.45f}, 0);
    // Made a child of the preview, like the dots below, so that it goes with the preview when
    // ShotBall switches that object off.
    decor->outline->transform()->SetParent(gm->lineRenderer->transform());
    // Enough dots for a path 3 units long, rounded up: a spacing of 0.4 would give 7.5 and so 8
    // dots.
    const int dots = static_cast<int>(std::ceil(3.0f / PreviewDecor::kDotSpacing));
    for (int i = 0; i < dots; ++i) {
        eng::MeshRenderer* dot = UiFactory::Quad(
            eng::Cat("PreviewDot", i), gm->lineRenderer->transform(), {}, {kPreviewDotSize, kPreviewDotSize},
            UiFactory::SpriteMaterial("fx_circle", Hex("#FF5A8A")), eng::SortingLayer::Effects, -1);
        decor->dots.push_back(dot);
    }
    gm->LastShotLineRenderer = MakeLine("LastShotLine", kLastShotWidth, {0.23f, 0.25f, 0.35f, 0.35f}, 0);
}

ControllItem* BuildControl(Built& b, GameMainManager* gm) {
    GameObject* go = eng::UIRoot::CreateChild("Controll", b.hud);
    go->transform()->localPosition = kControllPos;
    auto* c = go->AddComponent<ControllItem>();
    c->BuildPictures(440, 0.85f);
    // The touch area is the manager's own collider; its presses and drags drive the control.
    auto* area = gm->gameObject()->AddComponent<eng::UICollider>();
    area->size = {kTouchAreaSize, kTouchAreaSize};
    auto* listener = eng::UIEventListener::Get(gm->gameObject());
    // Both handlers keep a plain pointer to the control, so the control has to exist for as long
    // as the manager's object can receive input.
    listener->onPress = [c](GameObject*, bool pressed) { c->OnPress(pressed); };
    listener->onDrag = [c](GameObject*, Vector2 d) { c->OnDrag(d); };
    return c;
}

ShotCountItem* BuildShotCounter(Built& b) {
    GameObject* go = eng::UIRoot::CreateChild("ShotCount", b.hud);
    go->transform()->localPosition = kShotCountPos;
    auto* item = go->AddComponent<ShotCountItem>();
    eng::UISprite* panel = UiFactory::Picture("Panel", go->transform(), "ui_panel_white", {0, 20, 0}, 20, 520, 150);
    panel->type = eng::UISpriteType::Sliced;
    panel->SetAlpha(0.9f);
    for (int i = 0; i < ShotCountItem::kTokenCount; ++i) {
        // Each token rests at (0, 0, 0) in its own slot.
        GameObject* slot = eng::UIRoot::CreateChild(eng::Cat("Slot", i), go->transform());
        // Subtracting 4.5 centres a row of ten: the first token sits at x = -207 and the last at
        // 207. A different token count needs a different centre.
        slot->transform()->localPosition = {(i - 4.5f) * kTokenStep, -12, 0};
        UiFactory::Picture("Off", slot->transform(), "ingame_shot_token_off", {}, 21, 34, 34);
        // Drawn one depth above the grey picture, which shows through when this one is hidden or
        // moved away.
        item->countList.push_back(UiFactory::Picture("Token", slot->transform(), "ingame_shot_token", {}, 22, 34, 34));
    }
    for (int i = 0; i < ShotCountItem::kStarCount; ++i) {
        GameObject* slot = eng::UIRoot::CreateChild(eng::Cat("StarSlot", i), go->transform());
        // Three slots at x = -56, 0 and 56, with the middle one on the panel's axis.
        slot->transform()->localPosition = {(i - 1) * kStarStep, 50, 0};
        UiFactory::Picture("Off", slot->transform(), "ui_star_small_off", {}, 21, 48, 48);
        // Star 0 goes first: it is the rightmost one.
        item->starList.insert(item->starList.begin(),
                              UiFactory::Picture("Star", slot->transform(), "ui_star_small_on", {}, 22, 48, 48));
    }
    return item;
}

FadeInOut* BuildFade(Built& b) {
    // The panel fades the screen in, the sprite under it fades out again, so one replay of
    // both tweens from the start is a whole in-and-out, covering the moment the shot resets.
    GameObject* go = eng::UIRoot::CreateChild("Fade", b.ui);
    auto* panel = go->AddComponent<eng::UIPanel>();
    panel->depth = 50;
    panel->alpha = 0;
    auto* in = go->AddComponent<eng::TweenAlpha>();
    in->from = 0;
    in->to = 1;
    in->duration = kFadeInSeconds;
    in->method = eng::UITweener::Method::EaseIn;
    // Runs on game time, like the waits of the sequence that starts the fade, so the two keep step
    // when time is scaled.
    in->ignoreTimeScale = false;
    in->SetEnabled(false);
    eng::UISprite* cover = UiFactory::Picture("Cover", go->transform(), "ui_white", {}, 0, 4000, 4000);
    cover->color = {1, 1, 1, 1};
    auto* out = cover->gameObject()->AddComponent<eng::TweenAlpha>();
    out->from = kFadeAlpha;
    out->to = 0;
    // The fade-out starts at 0.55 seconds and ends at 0.9. FadeInOutEffect resets the shot at 0.5,
    // so shortening the fade-in or the hold moves that limit.
    out->delay = kFadeInSeconds + kFadeHoldSeconds;
    out->duration = kFadeOutSeconds;
    out->method = eng::UITweener::Method::EaseOut;
    out->ignoreTimeScale = false;
    out->SetEnabled(false);
    // The delayed tween hasn't set its start value yet during the fade-in, so the sprite is given
    // it here.
    cover->SetAlpha(kFadeAlpha);
    return go->AddComponent<FadeInOut>();
}

// The shots-left counter beside the cookie slots, and the piece that shows, hides and
// pulses the head-up display by the phase of play.
void BuildAimingHud(Built& b, GameMainManager* gm) {
    GameObject* go = eng::UIRoot::CreateChild("ShotsLeft", b.hud);
    go->transform()->localPosition = kShotsLeftPos;
    eng::UISprite* pill = UiFactory::Picture("Panel", go->transform(), "ui_panel_white", {}, 30, 124, 60);
    pill->type = eng::UISpriteType::Sliced;
    pill->SetAlpha(0.85f);
    UiFactory::Picture("Token", go->transform(), "ingame_shot_token", {-30, 0, 0}, 31, 36, 36);
    eng::UILabel* count = UiFactory::TextBox("Count", go->transform(), "10", {22, -2, 0}, 32, Hex("#3A3F58"), 32,
                                             kLabelWidth, 32 + kLabelPad);
    // Narrowed after creation from the general label width to the space that is left beside the
    // token inside the 124 px pill.
    count->width = 64;
    auto* hud = b.hud->gameObject()->AddComponent<AimingHud>();
    hud->manager = gm;
    hud->shotsLeft = go;
    hud->shotsLeftLabel = count;
    gm->hudWidgets.push_back(pill);
    b.hud->gameObject()->AddComponent<DesktopControls>()->manager = gm;
    // Score pop-ups live in the interface's space (reference px), above the field.
    auto* juice = b.hud->gameObject()->AddComponent<PlayJuice>();
    juice->manager = gm;
    for (int i = 0; i < kScorePopups; ++i) {
        // A fixed set of empty labels is made once for PlayJuice to use. They hang under the
        // interface root and not the display, so hiding the display's own object doesn't take them
        // along.
        eng::UILabel* l = UiFactory::TextBox(eng::Cat("ScorePopup", i), b.ui, "", {}, 34, Hex("#FF5A8A"), 70,
                                             kLabelWidth, 34 + kLabelPad);
        l->width = 200;
        juice->popups.push_back(l);
    }
}

void BuildHud(Built& b, GameMainManager* gm) {
    const Color text = Hex("#3A3F58");
    gm->pauseListener = UiFactory::Round("PauseButton", b.hud, "btn_round_pink", "icon_pause", kPausePos,
                                         kRoundButtonSize, 40);
    gm->resetCurrentChance = UiFactory::Round("ResetChanceButton", b.hud, "btn_round_yellow", "icon_skip", kGiveUpPos,
                                              kRoundButtonSize, 40);
    gm->Level = UiFactory::TextBox("LevelLabel", b.hud, "", kLevelLabelPos, 40, text, 30, kLabelWidth, 40 + kLabelPad);
    for (int i = 0; i < GameMainManager::kCookieSlots; ++i) {
        Vector3 at = kCookieSlot0 + Vector3{i * kCookieSlotStep, 0, 0};
        UiFactory::Picture(eng::Cat("CookieSlotBg", i), b.hud, "ingame_cookie_slot", at, 30, 64, 64);
        gm->currentGetCookies.push_back(
            UiFactory::Picture(eng::Cat("CookieSlot", i), b.hud, "total_image_FC0", at, 31, 56, 56));
    }
    gm->cookieEffectObj = UiFactory::Picture("CookieEffect", b.hud, "total_image_FC0", {}, 60, 56, 56)->gameObject();
    gm->cookieGetParticle = Particles("CookieGetParticle", b.fx, "fx_sparkle", Hex("#FFD23F"), 0.05f, 0.6f, 0.6f, 14);
    gm->TimeSpr = UiFactory::Picture("TimeSpr", b.hud, "", kTimeSprPos, 35, 96, 96);
    eng::UILabel* shotText = UiFactory::TextBox("ShotText", b.ui, LocalText("드래그해서 조준!", "Drag to aim!"), {}, 22,
                                                text, 5, kLabelWidth, 22 + kLabelPad);
    shotText->width = 240;
    gm->shotTextTransform = shotText->transform();
    gm->ShotCountUI = BuildShotCounter(b);
    gm->ShotCountUI->context = gm->context;
    BuildAimingHud(b, gm);

    GameObject* gold = eng::UIRoot::CreateChild("GoldGauge", b.hud);
    gold->transform()->localPosition = kGoldGaugePos;
    eng::UISprite* gaugeBg = UiFactory::Picture("GaugeBg", gold->transform(), "ui_gauge_bg", {}, 40, kGaugeWidth,
                                                kGaugeHeight);
    gaugeBg->type = eng::UISpriteType::Sliced;
    eng::UISprite* fill = UiFactory::Picture("GaugeFill", gold->transform(), "ui_gauge_fill_gold", {}, 41,
                                             kGaugeWidth - 8, kGaugeHeight - 8);
    fill->type = eng::UISpriteType::Filled;
    fill->fillDirection = eng::UIFillDirection::Horizontal;
    fill->fillAmount = 0;
    eng::UISprite* icon = UiFactory::Picture("GoldIcon", gold->transform(), "icon_gold",
                                             {kGaugeWidth / 2.0f + 10, 0, 0}, 42, 56, 56);
    gm->getGoldObj = gold;
    gm->getGoldGage = fill;
    gm->targetPos = icon->gameObject();

    // The share offer's gold reward panel, shown by the share flow.
    GameObject* reward = eng::UIRoot::CreateChild("GoldReward", b.hud);
    eng::UISprite* rp = UiFactory::Picture("Panel", reward->transform(), "popup_panel_blue", {}, 80, 520, 300);
    rp->type = eng::UISpriteType::Sliced;
    UiFactory::Picture("Gold", reward->transform(), "ui_gold_pile", {0, 30, 0}, 81, 140, 110);
    gm->rewardCloseLabel = UiFactory::TextBox("CloseLabel", reward->transform(), "", {0, -100, 0}, 26, text, 82,
                                              kLabelWidth, 26 + kLabelPad);
    auto* dim = UiFactory::Picture("Dimmer", reward->transform(), "ui_white", {}, 79, 4000, 4000);
    dim->color = {0, 0, 0, 0.45f};
    dim->gameObject()->AddComponent<eng::UICollider>();
    gm->rewardCloseListener = dim->gameObject()->AddComponent<eng::UIButton>();
    gm->goldScale = reward->AddComponent<eng::TweenScale>();
    gm->goldScale->from = {0.6f, 0.6f, 1};
    gm->goldScale->to = {1, 1, 1};
    gm->goldScale->duration = 0.3f;
    gm->goldScale->method = eng::UITweener::Method::EaseOut;
    gm->goldScale->SetEnabled(false);
    gm->particle = Particles("RewardParticle", b.fx, "fx_star", Hex("#FFC83D"), 0.05f, 0.8f, 1.0f, 0);
    gm->particle->loop = true;
    gm->particle->emissionRate = 20;
    gm->goldRewardObj = reward;

    gm->fade = BuildFade(b);
}

NewEffect* BuildCoin(Built& b, int i) {
    // A coin that pops up where a new target was hit, rises a little and fades.
    GameObject* go = eng::UIRoot::CreateChild(eng::Cat("GoldEffect", i), b.hud);
    // The tweens sit on this child and not on the root, so TargetEffect can move the root to a
    // target while the coin rises relative to it.
    eng::UISprite* coin = UiFactory::Picture("Coin", go->transform(), "icon_gold", {}, 45, kCoinSize, kCoinSize);
    auto* pop = coin->gameObject()->AddComponent<eng::TweenScale>();
    pop->from = {0.3f, 0.3f, 1};
    pop->duration = 0.25f;
    pop->method = eng::UITweener::Method::EaseOut;
    pop->ignoreTimeScale = false;
    auto* rise = coin->gameObject()->AddComponent<eng::TweenPosition>();
    rise->to = {0, kCoinRise, 0};
    rise->duration = 0.8f;
    rise->method = eng::UITweener::Method::EaseOut;
    rise->ignoreTimeScale = false;
    auto* fade = coin->gameObject()->AddComponent<eng::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    // The coin stays opaque for half a second and is gone at 0.9, shortly after the rise ends at
    // 0.8.
    fade->delay = 0.5f;
    fade->duration = 0.4f;
    fade->ignoreTimeScale = false;
    // Disabled together, so nothing runs until the effect is played.
    for (eng::UITweener* t : std::initializer_list<eng::UITweener*>{pop, rise, fade}) t->SetEnabled(false);
    return go->AddComponent<NewEffect>();
}

// Pairs a coin with each particle sample: TargetEffect uses one index for both lists. The pool
// must therefore be filled before this runs.
void BuildCoins(Built& b, GameMainManager* gm) {
    for (int i = 0; i < static_cast<int>(gm->targetSample.size()); ++i) gm->goldEffectList.push_back(BuildCoin(b, i));
}

void ApplyLevelOption() {
    // --level N opens the play scene on level N once; later loads keep the player's choice.
    const auto& level = eng::App::options().level;
    if (!level || !eng::Context::Current().Once("GameScene:--level")) return;
    GlobalManager* gm = PlayContext::Running().progress();
    gm->Init();
    const int n = *level;
    if (n < 0 || n >= static_cast<int>(gm->clearDatas.clearDatas.size())) {
        eng::Log::Error(eng::Cat(LevelRangeError(n, static_cast<int>(gm->clearDatas.clearDatas.size())),
                                 "; playing level ", gm->SelectLevel));
        return;
    }
    gm->SelectLevel = n;
}

}  // namespace

GameObject* GameScene::MakeGround() {
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    ground->transform()->localPosition = {0, kGroundTop - kGroundThickness / 2, 0};
    auto* gcol = ground->AddComponent<eng::BoxCollider>();
    gcol->size = {kFieldWidth + 2 * kGroundMargin, kGroundThickness, 1};
    eng::MeshRenderer* strip = UiFactory::Quad("GroundStrip", nullptr, {0, kGroundTop - 0.01f, 1}, {kFieldWidth, 0.06f},
                                               eng::Material::Load("Material/Ground"), eng::SortingLayer::Blocks, -1);
    BackdropMirror::Extend(strip, kGroundCopies, 0);
    return ground;
}

// Makes the physical ball without trail or game logic. Its body, collider and mesh are what
// MakeBall then connects to the Ball component.
GameObject* GameScene::MakeBallObject(const std::string& name, int layer, Color tint) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->mass = 1;  // the impulse is then the launch velocity the preview assumes
    body->isBullet = true;
    // Kinematic and without gravity, the new ball stays where it is put and doesn't drop before a
    // shot.
    body->isKinematic = true;
    body->useGravity = false;
    auto* col = go->AddComponent<eng::SphereCollider>();
    col->radius = kBallRadius;
    // A new material for each ball, so changing the bounce of one leaves the other as it is.
    auto mat = std::make_shared<eng::PhysicMaterial>();
    mat->name = "Ball";
    mat->bounciness = kBallBounciness;
    mat->friction = kBallFriction;
    col->material = mat;
    auto* mesh = go->AddComponent<eng::MeshRenderer>();
    mesh->size = {kBallRadius * 2, kBallRadius * 2};
    mesh->material = eng::Material::Load("Material/Ball/Ball");
    mesh->color = tint;
    mesh->sortingLayer = eng::SortingLayer::Ball;
    return go;
}

GameMainManager* GameScene::Build() {
    ApplyLevelOption();
    eng::Physics::IgnoreLayerCollision(kBallLayer, kDummyBallLayer);
    Built b;
    BuildWorld(b);
    eng::UIRoot* root = eng::UIRoot::Ensure();
    b.ui = root->transform();
    GameObject* hud = eng::UIRoot::CreateChild("HUD", b.ui);
    hud->AddComponent<eng::UIPanel>();
    b.hud = hud->transform();

    GameObject* managerObj = eng::UIRoot::CreateChild("GameMainManager", b.hud);
    auto* gm = managerObj->AddComponent<GameMainManager>();
    gm->context = PlayContext::Running();
    gm->recorder = managerObj->AddComponent<ReplayRecorder>();
    b.gm = gm;

    GameObject* blocks = GameObject::Create("Blocks");
    GameObject* cookies = GameObject::Create("Cookies");
    gm->BlockParent = blocks;
    gm->CookieParent = cookies;
    gm->BlockPrefab = ObjectTemplates::kBlock;
    gm->GatePrefab = ObjectTemplates::kGate;
    gm->RotatePrefab = ObjectTemplates::kRotate;
    gm->RailPrefab = ObjectTemplates::kRail;
    gm->CookiePrefab = ObjectTemplates::kCookie;
    if (GameObject* goal = eng::Templates::Instantiate(ObjectTemplates::kGoal))
        gm->goal = goal->GetComponent<GoalItem>();

    gm->cannon = MakeCannon();
    gm->ball = MakeBall("Ball", kBallLayer, Color::white());
    gm->dummyBall = MakeBall(Ball::kDummyName, kDummyBallLayer, {1, 1, 1, 0.55f});
    for (Ball* ball : {gm->ball.get(), gm->dummyBall.get()})
        if (ball) ball->context = gm->context;
    if (gm->cannon) gm->cannon->context = gm->context;
    BuildEffects(b, gm);
    gm->controller = BuildControl(b, gm);
    BuildHud(b, gm);
    BuildCoins(b, gm);
    gm->firstGuide = TutorialGuideLayout::Build(b.hud, gm->controller.get());
    AimHelpLayout::Build(b.hud, gm);
    gm->scenery = WorldScenery::Build();
    gm->worldCard = WorldCard::Build(b.ui);
    gm->bg = b.bg;
    gm->ballVelocity = 5.0f;
    gm->TimeCount = 8.0f;
    return gm;
}
