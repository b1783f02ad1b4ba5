#include "frontend/SkinSceneParts.h"

#include <random>

#include "frontend/GotchaMachineItem.h"
#include "frontend/SkinManager.h"
#include "frontend/SkinSelectItem.h"
#include "gameplay/CannonItem.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Layers.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/InterfaceOrdered.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace skin_scene {

namespace {

Color Hex(const char* hex) { return Color::FromHex(hex); }

/// A world renderer made to draw among the widgets.
template <class R>
InterfaceOrdered<R>* Ordered(const std::string& name, Transform* parent, Vector3 pos, int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* r = go->AddComponent<InterfaceOrdered<R>>();
    r->depth = depth;
    return r;
}

eng::MeshRenderer* Quad(const std::string& name, Transform* parent, Vector3 pos, float w, float h, int depth) {
    auto* q = Ordered<eng::MeshRenderer>(name, parent, pos, depth);
    q->size = {w, h};
    return q;
}

// --- the skin card ---
constexpr int kCard = 136;
// Leaves (136 - 100) / 2 = 18 pixels of frame on each side. SkinSelectItem takes this size as the
// box it fits pictures into.
constexpr int kPicture = 100;

GameObject* MakeItem(Transform* parent) {
    GameObject* root = eng::UIRoot::CreateChild("SkinItem", parent);
    auto* item = root->AddComponent<SkinSelectItem>();
    eng::UISprite* frame = UiFactory::Sprite("Skin", root->transform(), SkinSelectItem::kFrame, {}, 2, kCard, kCard);
    frame->gameObject()->AddComponent<eng::UICollider>();
    item->clickListener = frame->gameObject()->AddComponent<eng::UIEventListener>();
    item->bgSpr = frame;
    item->itemSpr = UiFactory::Picture("Picture", root->transform(), "", {0, 2, 0}, 3, kPicture, kPicture);
    item->cannon = MakeCannon("Cannon", root->transform(), {-6, -4, 0}, 104, 3);
    item->CoverSpr = UiFactory::Sprite("Cover", root->transform(), "skin_item_cover", {}, 6, kCard, kCard);
    // Under the lock, on the cover's grey: two short lines at most.
    item->lockHint = UiFactory::TextBox("LockHint", item->CoverSpr->transform(), "", {0, -38, 0}, 14, Color::white(), 7,
                                        kCard - 12, 36);
    return root;
}

// --- the machine ---
constexpr Vector3 kDomeCentre{0, 92, 0};
constexpr Vector3 kBodyCentre{0, -158, 0};
const Vector3 kSignOffset{0, 36, 0};  // the yellow plate of the body picture
constexpr Vector3 kHandlePos{112, -170, 0};
constexpr int kLooseCapsules = 9;
// A 56-wide capsule at this limit reaches 78 + 28 = 106 from the centre, within the glass's half
// height of 150.
constexpr float kLooseSpread = 78;
constexpr int kCapsuleSize = 120;

void AddLooseCapsules(GotchaMachineItem* machine, Transform* dome) {
    // Their drift turns back 100 units from the dome's centre, inside the glass.
    std::mt19937 rng(7u);
    // The generator has a fixed seed, so the heap looks the same each time it is built with the
    // same standard library.
    std::uniform_real_distribution<float> spread(-kLooseSpread, kLooseSpread);
    for (int i = 0; i < kLooseCapsules; ++i) {
        // The height runs from about -74 to 50, because it is flattened to 0.8 and lowered by 12,
        // so the heap sits low in the dome. The braces fix the order of the two draws, x first; a
        // call with parentheses would not.
        Vector3 at{spread(rng), spread(rng) * 0.8f - 12, 0};
        // Pulls corner positions back onto the circle. For (60, -70) the length is about 92.2, so
        // both parts shrink by 78 / 92.2 to about (50.8, -59.2). The test also rules out dividing
        // by zero.
        if (at.magnitude() > kLooseSpread) at = at * (kLooseSpread / at.magnitude());
        // The remainder cycles through five capsule sprites, 0 to 4 and then 0 to 3 for the nine
        // capsules.
        machine->dummyBalls.push_back(
            UiFactory::Picture(eng::Cat("LooseCapsule", i), dome, eng::Cat("gotcha_capsule_", i % 5), at, 12, 56, 56));
    }
}

void AddReveal(GotchaMachineItem* machine, Transform* root) {
    GameObject* reveal = eng::UIRoot::CreateChild("Reveal", root);
    reveal->transform()->localPosition = {286, 10, 0};
    Transform* r = reveal->transform();
    eng::UISprite* skin = UiFactory::Picture("WonBall", r, "", {}, 34, 92, 92);
    eng::UISprite* glow = UiFactory::Picture("Glow", skin->transform(), "fx_circle", {}, 32, 210, 210);
    glow->color = {1.0f, 0.86f, 0.35f, 0.55f};
    skin->gameObject()->SetActive(false);
    machine->skinSprite = skin;
    eng::UISprite* top = UiFactory::Picture("CapsuleTop", r, "gotcha_capsule_top", {}, 36, kCapsuleSize, 65);
    top->pivot = eng::UIPivot::Bottom;
    eng::UISprite* bot = UiFactory::Picture("CapsuleBottom", r, "gotcha_capsule_bot", {}, 36, kCapsuleSize, 65);
    bot->pivot = eng::UIPivot::Top;
    top->gameObject()->SetActive(false);
    bot->gameObject()->SetActive(false);
    machine->ballTopSprite = top;
    machine->ballBotSprite = bot;
    eng::ParticleSystem* burst = Particles("SkinParticle", r, "fx_star", Hex("#FFD23F"), 38);
    burst->loop = false;
    burst->duration = 0.15f;
    burst->emissionRate = 260;
    burst->startSpeed = eng::MinMaxFloat(140, 330);
    burst->startSize = eng::MinMaxFloat(40, 80);
    burst->startLifetime = eng::MinMaxFloat(0.7f, 1.2f);
    burst->startRotation = eng::MinMaxFloat(0, 360);
    burst->gravityModifier = 22;
    burst->endSizeMultiplier = 0.2f;
    machine->SkinParticle = burst;
    // Above the ball what it is for the player, below it its name, then how to go on.
    machine->newLabel = UiFactory::Label("NewSkin", r, LocalText("새로운 스킨!", "New!"), {0, 96, 0}, 34,
                                         Hex("#FF3D7F"), 40, 320);
    machine->nameLabel = UiFactory::TextBox("SkinName", r, "", {0, -84, 0}, 30, Hex("#3A3F58"), 40, 320,
                                            30 + kLabelPad);
    // Out of the way of the name above it, both as tall as the text size makes them.
    const float below = (UiFactory::TextGrowth(30 + kLabelPad) + UiFactory::TextGrowth(24 + kLabelPad)) * 0.5f;
    machine->tapGuideLabel = UiFactory::TextBox("TapGuide", r, LocalText("화면을 터치하세요", "Tap to continue"),
                                                {0, -126 - below, 0}, 24, Hex("#5A6078"), 40, 320, 24 + kLabelPad);
}

}  // namespace

eng::UIButton* Button(eng::UISprite* face) {
    face->gameObject()->AddComponent<eng::UICollider>();
    auto* b = face->gameObject()->AddComponent<eng::UIButton>();
    // The tint states act on the face that also carries the collider; a null face is not allowed.
    b->tweenTarget = face;
    // Off reads as faded, not as a dark hole in the candy colours.
    b->disabledColor = {0.74f, 0.74f, 0.8f, 0.42f};
    return b;
}

eng::UIButton* RoundButton(const std::string& name, Transform* parent, Vector3 pos, const char* face, const char* icon,
                           int depth) {
    return Button(UiFactory::RoundFace(name, parent, face, icon, pos, kRoundButtonSize, depth));
}

eng::ParticleSystem* Particles(const std::string& name, Transform* parent, const char* sprite, Color color, int depth) {
    auto* p = Ordered<eng::ParticleSystem>(name, parent, {}, depth);
    // Effects stay silent until something plays them. The looping previews set this back to true
    // after the call.
    p->playOnAwake = false;
    p->simulationSpace = eng::SimulationSpace::Local;
    p->startColor = color;
    p->maxParticles = 200;
    p->material = UiFactory::SpriteMaterial(sprite);
    return p;
}

// The head is an empty object with the barrel quad below it. Aiming turns the head, while a clip
// can move the barrel in the head's own frame without disturbing the aim.
CannonItem* MakeCannon(const std::string& name, Transform* parent, Vector3 pos, float size, int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* cannon = go->AddComponent<CannonItem>();
    eng::MeshRenderer* body = Quad("Body", go->transform(), {}, size, size, depth);
    GameObject* head = eng::UIRoot::CreateChild("Head", go->transform());
    eng::MeshRenderer* barrel = Quad("Barrel", head->transform(), {}, size, size, depth + 1);
    cannon->headTrans = head->transform();
    cannon->bodyTrans = body->transform();
    cannon->headMesh = barrel;
    cannon->bodyMesh = body;
    // Angle and skin come last, once the transforms and meshes are wired. The -1 is the index that
    // SkinSelectItem also treats as the unnumbered default for balls and baskets.
    cannon->SetHeadAngle(cannon->GetStartAngle());
    cannon->SetSkin(-1);
    return cannon;
}

void RegisterItemTemplate() { eng::Templates::Register(kItemTemplate, MakeItem); }

GotchaMachineItem* BuildMachine(Transform* parent, Vector3 pos, float scale) {
    GameObject* root = eng::UIRoot::CreateChild("GotchaMachine", parent);
    root->transform()->localPosition = pos;
    root->transform()->localScale = {scale, scale, 1};
    auto* machine = root->AddComponent<GotchaMachineItem>();
    Transform* t = root->transform();

    // The tap area: the whole machine and the spot in front where the capsule opens.
    GameObject* area = eng::UIRoot::CreateChild("Machine", t);
    area->transform()->localPosition = {140, -10, 0};
    auto* areaWidget = area->AddComponent<eng::UIWidget>();
    areaWidget->SetDimensions(700, 540);
    areaWidget->depth = 1;
    area->AddComponent<eng::UICollider>();
    machine->touch = area->AddComponent<eng::UIEventListener>();

    UiFactory::Picture("Shadow", t, "fx_circle", {0, -268, 0}, 8, 380, 44)->color = {0.23f, 0.25f, 0.35f, 0.22f};
    UiFactory::Picture("GlassBack", t, "gotcha_machine_glass_back", kDomeCentre, 10, 320, 300);
    GameObject* dome = eng::UIRoot::CreateChild("Capsules", t);
    dome->transform()->localPosition = kDomeCentre;
    AddLooseCapsules(machine, dome->transform());
    UiFactory::Picture("GlassFront", t, "gotcha_machine_glass_front", kDomeCentre, 14, 320, 300);
    UiFactory::Picture("Body", t, "gotcha_machine_body", kBodyCentre, 16, 340, 220);
    UiFactory::Label("Sign", t, LocalText("뽑기", "GACHA"), kBodyCentre + kSignOffset, 32, Hex("#8A4B00"), 17, 220);
    machine->handleSprite = UiFactory::Picture("Handle", t, "gotcha_handle", kHandlePos, 22, 92, 92);
    eng::UISprite* capsule = UiFactory::Picture("Capsule", t, "gotcha_capsule", {0, -50, 0},
                                                GotchaMachineItem::kRestDepthCapsule, kCapsuleSize, kCapsuleSize);
    capsule->transform()->localScale = {0.2f, 0.2f, 0.2f};
    machine->ballSprite = capsule;
    AddReveal(machine, t);
    return machine;
}

// Builds the previews for ball, basket, cannon and background on top of one another and switches
// none of them off. The holder of the manager's fields has to show one kind and hide the rest.
GameObject* BuildEquippedStage(SkinManager* m, Transform* parent, Vector3 pos) {
    GameObject* stage = eng::UIRoot::CreateChild("CurrentObject", parent);
    stage->transform()->localPosition = pos;
    Transform* t = stage->transform();
    UiFactory::Sprite("Card", t, "ui_panel_white", {}, 1, 520, 470)->SetAlpha(0.92f);
    UiFactory::Sprite("Ribbon", t, "popup_title_ribbon", {0, 226, 0}, 2, 300, 76);
    UiFactory::TextBox("Caption", t, LocalText("장착 중", "Equipped"), {0, 230, 0}, 30, Color::white(), 3, 400,
                       30 + kLabelPad);
    UiFactory::Picture("Floor", t, "fx_circle", {0, -150, 0}, 2, 320, 46)->color = {0.23f, 0.25f, 0.35f, 0.16f};

    // Cookie and candy balls: the ball with its trail colours streaming behind it.
    GameObject* effectObj = eng::UIRoot::CreateChild("BallEffect", t);
    auto* line = Ordered<eng::LineRenderer>("Trail", effectObj->transform(), {}, 4);
    // Points are relative to the effect's object, so the trail moves with the stage.
    line->useWorldSpace = false;
    constexpr int kTrailPoints = 24;
    line->SetPositionCount(kTrailPoints);
    for (int i = 0; i < kTrailPoints; ++i) {
        // Dividing by the count less one makes f run from exactly 0 to exactly 1, so the count
        // must be at least 2.
        float f = static_cast<float>(i) / (kTrailPoints - 1);
        // An arc from the lower left up to the ball, as a shot leaves it.
        line->SetPosition(i, {40 - 230 * (1 - f), 10 - 120 * (1 - f) * (1 - f), 0});
    }
    // The widths are converted from pixels with kScale, unlike the points, which the object's
    // transform scales.
    line->startWidth = 6 * eng::UIRoot::kScale;
    line->endWidth = 70 * eng::UIRoot::kScale;
    m->ballEffectLine = line;
    m->ballEffectObj = effectObj;
    eng::ParticleSystem* sparkle = Particles("Sparkle", effectObj->transform(), "fx_sparkle", Color::white(), 7);
    sparkle->transform()->localPosition = {40, 10, 0};
    sparkle->playOnAwake = true;
    sparkle->loop = true;
    sparkle->emissionRate = 7;
    sparkle->shapeRadius = 70;
    sparkle->startSpeed = eng::MinMaxFloat(4, 18);
    sparkle->startSize = eng::MinMaxFloat(36, 64);
    sparkle->startLifetime = eng::MinMaxFloat(0.6f, 1.1f);
    sparkle->endSizeMultiplier = 0.1f;
    m->ballEffect = sparkle;
    // Not a child of the effect object, so the trail can be hidden while the picture stays. Depth
    // 6 puts it over the trail at 4 and under the sparkle at 7.
    m->currentItem = UiFactory::Picture("CurrentItem", t, "", {40, 10, 0}, 6, 150, 150);

    // Baskets: the basket with balls dropping into it, and its goal fountain every few seconds.
    GameObject* goalObj = eng::UIRoot::CreateChild("Goal", t);
    goalObj->transform()->localPosition = {0, -165, 0};
    auto* goal = goalObj->AddComponent<GoalItem>();
    eng::MeshRenderer* basket = Quad("Quad", goalObj->transform(), {0, 100, 0}, 1, 1, 5);
    // A unit quad sized by its transform. Centred at 100 and 200 high, it stands on the goal's
    // origin, so scaling the goal keeps its foot in place.
    basket->transform()->localScale = {150, 200, 1};
    goal->quad = basket->gameObject();
    goal->mesh = basket;
    eng::ParticleSystem* rain = Particles("BallMesh", goalObj->transform(), "imgame_image_ball00-1", Color::white(), 3);
    rain->transform()->localPosition = {0, 355, 0};
    rain->playOnAwake = true;
    rain->loop = true;
    // With a life of 1.25 seconds this keeps one or two balls in the air, and depth 3 lets them
    // drop behind the basket at 5.
    rain->emissionRate = 1.4f;
    rain->shape = eng::ParticleShape::Circle;
    rain->shapeRadius = 36;
    rain->startSpeed = eng::MinMaxFloat(0, 20);
    rain->startSize = 48;
    rain->startLifetime = 1.25f;
    rain->startRotation = eng::MinMaxFloat(0, 360);
    rain->gravityModifier = 30;
    m->ballMesh = rain;
    for (int i = 0; i < 2; ++i) {
        eng::ParticleSystem* p = Particles(eng::Cat("GoalEffect", i + 1), goalObj->transform(), "fx_confetti",
                                           i == 0 ? Hex("#FFD23F") : Hex("#FF5A5F"), 8);
        // One fountain on each side, just under the rim at 200. Each sends up about 0.7 * 50 = 35
        // pieces.
        p->transform()->localPosition = {i == 0 ? -52.0f : 52.0f, 196, 0};
        p->loop = false;
        p->duration = 0.7f;
        p->emissionRate = 50;
        p->shape = eng::ParticleShape::Cone;
        p->shapeAngle = 34;
        p->startSpeed = eng::MinMaxFloat(260, 420);
        p->startSize = eng::MinMaxFloat(12, 20);
        p->startLifetime = eng::MinMaxFloat(0.9f, 1.4f);
        p->startRotation = eng::MinMaxFloat(0, 360);
        p->gravityModifier = 45;
        (i == 0 ? m->goalEffect1 : m->goalEffect2) = p;
    }
    m->goal = goal;

    // Cannons: the cannon at rest aim, firing its shot effect every few seconds.
    CannonItem* cannon = MakeCannon("CannonPreview", t, {-20, -40, 0}, 250, 5);
    auto* ani = cannon->headTrans->gameObject()->AddComponent<eng::Animation>();
    // The clip finds its target by name below the head, so "Barrel" must match the name given in
    // MakeCannon. The barrel kicks back 22 and squashes to 0.86 of its length at 0.06 seconds; the
    // last keys equal the first, so repeated shots leave no offset.
    ani->AddClip(eng::AnimationClip::Builder(CannonItem::kShotClip)
                     .Target("Barrel")
                     .Scale(0, {1, 1, 1})
                     .Scale(0.06f, {0.86f, 1.12f, 1})
                     .Scale(0.22f, {1, 1, 1})
                     .Position(0, {0, 0, 0})
                     .Position(0.06f, {-22, 0, 0})
                     .Position(0.22f, {0, 0, 0})
                     .Build());
    cannon->ani = ani;
    eng::ParticleSystem* muzzle = Particles("Muzzle", cannon->headTrans, "fx_puff", Hex("#FFF6CC"), 7);
    // About 116 pixels along the barrel, just inside the quad's edge at 125. The 250 repeats the
    // size passed to MakeCannon and must change with it. Parented to the head, the puff follows
    // the aim but not the recoil.
    muzzle->transform()->localPosition = {250 * 52.0f / 112.0f, 0, 0};
    muzzle->transform()->localRotation = eng::Quaternion::Euler(0, 0, -90);  // the cone opens along the barrel
    muzzle->loop = false;
    muzzle->duration = 0.15f;
    muzzle->emissionRate = 90;
    muzzle->shape = eng::ParticleShape::Cone;
    muzzle->shapeAngle = 28;
    muzzle->startSpeed = eng::MinMaxFloat(80, 220);
    muzzle->startSize = eng::MinMaxFloat(60, 110);
    muzzle->startLifetime = eng::MinMaxFloat(0.3f, 0.55f);
    muzzle->endSizeMultiplier = 1.8f;
    cannon->shotParticle = muzzle;
    m->cannon = cannon;

    // Backgrounds: the chosen picture, large.
    m->bg = UiFactory::Picture("BgPreview", t, "skin_image_BG00", {0, -10, 0}, 5, 456, 256);
    return stage;
}

}  // namespace skin_scene
