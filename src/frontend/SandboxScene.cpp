#include "frontend/SandboxScene.h"

#include <string>

#include "frontend/SandboxBackdrop.h"
#include "frontend/SandboxDirector.h"
#include "frontend/SettingPopupLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

// Layout in world units: the view is 2 units high, x from -1.778 to 1.778.
constexpr float kFieldWidth = 2.0f * 16.0f / 9.0f;
constexpr float kRefPixel = 1.0f / 360.0f;  // one reference pixel of the 720-high view
// With seven targets the row runs from x 0.25 to 0.25 + 6 * 0.2 = 1.45.
constexpr float kTargetsX0 = 0.25f, kTargetsStep = 0.2f, kTargetsY = -0.62f;
constexpr int kTargets = 7;

// A sprite at its baked size, in world units.
Vector2 SpriteSize(const std::string& sprite, float scale = 1) {
    // A sprite 72 pixels wide comes out 72 / 360 = 0.2 units wide at scale 1. A name the atlas
    // doesn't know gives a square of 0.1 units, so the object is still built with a usable size.
    const eng::SpriteInfo* s = eng::Atlas::FindSprite(sprite);
    if (!s) return {0.1f * scale, 0.1f * scale};
    return {s->width() * kRefPixel * scale, s->height() * kRefPixel * scale};
}

// Text uses the same pixel-to-unit factor as the sprites, so font sizes are given in reference
// pixels. The order argument decides which text is in front within the Effects layer.
eng::TextRenderer* Text(const std::string& name, const std::string& text, Vector3 pos, int size, Color color,
                        int order) {
    GameObject* obj = GameObject::Create(name);
    obj->transform()->localPosition = pos;
    auto* t = obj->AddComponent<eng::TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->unitScale = kRefPixel;
    t->sortingLayer = eng::SortingLayer::Effects;
    t->sortingOrder = order;
    return t;
}

// Deep violet text on a white rim, so it reads on the bright sky.
eng::TextRenderer* ShadowedText(const std::string& name, const std::string& text, Vector3 pos, int size,
                                Color color = {0.33f, 0.16f, 0.5f, 1}, eng::Ref<eng::TextRenderer>* rim = nullptr) {
    auto* back = Text(name + "Rim", text, pos + Vector3{0.005f, -0.007f, 0}, size, {1, 1, 1, 0.9f}, 0);
    if (rim) *rim = back;
    return Text(name, text, pos, size, color, 1);
}

// An orthographic size of 1 is half the view's height, so y runs from -1 to 1. The layout
// constants above rely on this.
void BuildCamera() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    auto* c = cam->AddComponent<eng::Camera>();
    c->orthographicSize = 1;
    c->backgroundColor = {0.36f, 0.62f, 0.93f, 1};
}

void BuildBackdrop() {
    GameObject* bg = GameObject::Create("Background");
    bg->transform()->localPosition = {0, 0, 50};
    auto* backdrop = bg->AddComponent<SandboxBackdrop>();
    backdrop->texture = eng::Texture::Load("Bg/background00");
    backdrop->size = {kFieldWidth, 2.0f};
    backdrop->sortingLayer = eng::SortingLayer::Background;
    auto ground = eng::Material::Load("Material/Ground");
    // The ground is centred at -0.84 and 0.34 high, so its top is at -0.67, just under the
    // director's kFloorY of -0.66 where the ball comes down.
    UiFactory::Quad("Ground", nullptr, {0, -0.84f, 5}, {kFieldWidth, 0.34f}, ground, eng::SortingLayer::Blocks);
}

// Keys are local positions, so the clip carries the target's resting place.
std::shared_ptr<eng::AnimationClip> BobClip(int i, Vector3 rest) {
    // Period and lift depend on the index so that neighbours don't move in step: target 0 takes
    // 1.1 s for a bob and target 6 takes 1.88 s, while the lift cycles through 0.025, 0.029 and
    // 0.033. The first and last keys are both the resting place, so the loop closes without a
    // jump.
    float period = 1.1f + 0.13f * static_cast<float>(i);
    float lift = 0.025f + 0.004f * static_cast<float>(i % 3);
    return eng::AnimationClip::Builder("Bob")
        .Smooth()
        .Position(0, rest)
        .Position(period * 0.5f, rest + Vector3{0, lift, 0})
        .Position(period, rest)
        .Wrap(eng::WrapMode::Loop)
        .Build();
}

// Scale and rotation both end where they began, so the picture is back to normal after 0.32 s. The
// clip has no position keys and so leaves the bobbing alone.
std::shared_ptr<eng::AnimationClip> PopClip() {
    return eng::AnimationClip::Builder("Pop")
        .Smooth()
        .Scale(0, {1, 1, 1})
        .Scale(0.12f, {1.35f, 1.6f, 1})
        .Scale(0.32f, {1, 1, 1})
        .Rotation(0, {0, 0, 0})
        .Rotation(0.1f, {0, 0, 8})
        .Rotation(0.32f, {0, 0, 0})
        .Build();
}

// Each target is two objects: the holder is moved by the endless bob, and its child, the picture,
// is scaled and turned by the pop. Each has its own Animation, so a pop can play without stopping
// the bob. The two lists are filled together and must keep the same order, because PopNearest
// finds an index in targets and uses it in targetArt.
void BuildTargets(SandboxDirector* d) {
    for (int i = 0; i < kTargets; ++i) {
        GameObject* holder = GameObject::Create(eng::Cat("Target", i));
        Vector3 rest{kTargetsX0 + kTargetsStep * i, kTargetsY, 0};
        holder->transform()->localPosition = rest;
        auto* bob = holder->AddComponent<eng::Animation>();
        bob->AddClip(BobClip(i, rest));
        bob->playAutomatically = true;
        auto* art = UiFactory::Quad("Art", holder->transform(), {}, {0.17f, 0.17f * 44.0f / 216.0f * 2.2f},
                                    eng::Material::Load(eng::Cat("Material/Block_Target_", i)),
                                    eng::SortingLayer::Blocks);
        auto* pop = art->gameObject()->AddComponent<eng::Animation>();
        pop->AddClip(PopClip());
        d->targets.push_back(holder->transform());
        d->targetArt.push_back(pop);
    }
    // The goal isn't added to the targets, so a landing near it still pops the nearest block.
    UiFactory::Quad("Goal", nullptr, {1.62f, -0.52f, 0}, SpriteSize("ingame_imagne_gaol"),
                    UiFactory::SpriteMaterial("ingame_imagne_gaol"), eng::SortingLayer::Basket);
}

// Barrel, base and ball are all placed from d->muzzle, which is also where the arc starts. A
// different muzzle has to be set before this call, or the pictures and the flight path no longer
// meet.
void BuildShooter(SandboxDirector* d) {
    auto* barrel = UiFactory::Quad("Cannon", nullptr, d->muzzle, SpriteSize("imgame_image_cannon00-1", 0.9f),
                                   UiFactory::SpriteMaterial("imgame_image_cannon00-1"), eng::SortingLayer::Basket);
    UiFactory::Quad("CannonBase", nullptr, d->muzzle + Vector3{0, -0.06f, 0},
                    SpriteSize("imgame_image_cannon00-2", 0.9f), UiFactory::SpriteMaterial("imgame_image_cannon00-2"),
                    eng::SortingLayer::Basket)
        ->sortingOrder = 1;
    d->cannon = barrel->transform();

    auto* line = GameObject::Create("PreviewLine")->AddComponent<eng::LineRenderer>();
    line->startWidth = 0.014f;
    line->endWidth = 0.006f;
    // Colours come first, then opacity, each paired with its place along the line. Opacity falls
    // from 0.95 at the muzzle to 0 at the landing end, so the preview fades out instead of
    // stopping sharply.
    line->colorGradient = eng::Gradient({{{1, 1, 1, 1}, 0}, {{1, 0.93f, 0.45f, 1}, 0.6f}, {{1, 0.55f, 0.75f, 1}, 1}},
                                        {{0.95f, 0}, {0.75f, 0.7f}, {0.0f, 1}});
    line->sortingLayer = eng::SortingLayer::Lines;
    d->preview = line;

    // The ball gets no parent: the director writes world coordinates from ArcPoint into its local
    // position, and a moved or scaled parent would shift it off the preview.
    auto* ball = UiFactory::Quad("Ball", nullptr, d->muzzle, SpriteSize("imgame_image_ball00-1", 0.55f),
                                 eng::Material::Load("Material/Ball/Ball"), eng::SortingLayer::Ball);
    auto* trail = ball->gameObject()->AddComponent<eng::TrailRenderer>();
    // The trail shows the last 0.45 s of flight, narrowing and fading to nothing at its old end.
    trail->time = 0.45f;
    trail->startWidth = 0.07f;
    trail->endWidth = 0.0f;
    trail->colorGradient = eng::Gradient({{{1, 0.35f, 0.55f, 1}, 0},
                                          {{1, 0.8f, 0.25f, 1}, 0.35f},
                                          {{0.35f, 0.85f, 1, 1}, 0.7f},
                                          {{0.7f, 0.5f, 1, 1}, 1}},
                                         {{0.9f, 0}, {0.0f, 1}});
    trail->sortingLayer = eng::SortingLayer::Lines;
    d->ball = ball->transform();
    d->trail = trail;
}

void BuildParticles(SandboxDirector* d) {
    auto* burst = GameObject::Create("LandingBurst")->AddComponent<eng::ParticleSystem>();
    // With no automatic start, no loop and a rate of 0, stars come only from the director's Emit
    // call at a landing.
    burst->playOnAwake = false;
    burst->loop = false;
    burst->emissionRate = 0;
    // The director moves this one object to each new landing. In world space, stars already in the
    // air would stay where they are instead of moving along with it.
    burst->simulationSpace = eng::SimulationSpace::World;
    burst->shape = eng::ParticleShape::Cone;
    burst->shapeAngle = 55;
    burst->startSpeed = {0.6f, 1.4f};
    burst->startLifetime = {0.6f, 1.1f};
    burst->startSize = {0.025f, 0.05f};
    burst->startRotation = {0, 360};
    burst->gravityModifier = 0.22f;
    burst->material = UiFactory::SpriteMaterial("fx_star");
    burst->colorOverLifetimeEnabled = true;
    burst->colorOverLifetime = eng::Gradient({{{1, 0.95f, 0.5f, 1}, 0}, {{1, 0.45f, 0.7f, 1}, 1}},
                                             {{1, 0}, {1, 0.6f}, {0, 1}});
    burst->sortingLayer = eng::SortingLayer::Effects;
    burst->randomSeed = 7;
    d->burst = burst;

    auto* sparkles = GameObject::Create("Sparkles")->AddComponent<eng::ParticleSystem>();
    // The source lies just below the view's lower edge at -1, so sparkles drift in from outside.
    // At 14 a second with lives of 2.5 to 4 s, roughly 35 to 56 exist at a time. Their opacity
    // starts and ends at 0, so none appears or vanishes abruptly.
    sparkles->transform()->localPosition = {0, -1.05f, 0};
    sparkles->shape = eng::ParticleShape::Circle;
    sparkles->shapeRadius = 1.7f;
    sparkles->emissionRate = 14;
    sparkles->startSpeed = {0.12f, 0.3f};
    sparkles->startLifetime = {2.5f, 4.0f};
    sparkles->startSize = {0.035f, 0.07f};
    sparkles->endSizeMultiplier = 0.3f;
    sparkles->material = UiFactory::SpriteMaterial("fx_sparkle");
    sparkles->colorOverLifetimeEnabled = true;
    sparkles->colorOverLifetime = eng::Gradient({{{1, 1, 1, 1}, 0}, {{1, 0.85f, 0.95f, 1}, 1}},
                                                {{0, 0}, {1, 0.15f}, {0.8f, 0.7f}, {0, 1}});
    sparkles->sortingLayer = eng::SortingLayer::Background;
    sparkles->sortingOrder = 5;
    sparkles->randomSeed = 3;
}

void BuildTexts(SandboxDirector* d) {
    ShadowedText("Title", "엔진 쇼케이스  ·  Engine showcase", {0, 0.8f, 0}, 50, {0.86f, 0.2f, 0.52f, 1});
    ShadowedText("Subtitle", "스프라이트, 1000점 선, 트레일, 파티클, 애니메이션 — 나눔고딕으로 한국어와 English",
                 {0, 0.67f, 0}, 22);
    // The starting text has the same form as the one Shots writes after each landing. The director
    // needs the rim as well, or the old count would stay visible behind the new one.
    d->caption = ShadowedText("Caption", "발사 0회  ·  0 shots", {-1.05f, -0.86f, -1}, 26, {0.33f, 0.16f, 0.5f, 1},
                              &d->captionRim);
}

// A pill in the lower right that opens the play scene, until the title scene leads there.
void BuildPlayButton() {
    GameObject* holder = eng::UIRoot::CreateChild("PlayButtonPanel", nullptr);
    holder->AddComponent<eng::UIPanel>();
    GameObject* go = eng::UIRoot::CreateChild("PlayButton", holder->transform());
    // UI positions count from the middle of the 1280 x 720 view. At 230 x 92 the pill reaches x
    // 615 and y -341, inside the edges at 640 and -360.
    go->transform()->localPosition = {500, -295, 0};
    auto* pill = go->AddComponent<eng::UISprite>();
    pill->atlas = "UI";
    pill->spriteName = "btn_pill_green";
    pill->type = eng::UISpriteType::Sliced;
    pill->depth = 1;
    pill->SetDimensions(230, 92);
    GameObject* text = eng::UIRoot::CreateChild("PlayLabel", go->transform());
    text->transform()->localPosition = {0, 3, 0};
    auto* label = text->AddComponent<eng::UILabel>();
    label->text = LocalText("게임 시작", "Play");
    label->fontSize = 36;
    label->color = Color::white();
    label->depth = 2;
    label->SetDimensions(220, 44);
    // The collider and button sit on the pill itself; the label is a child with neither, so the
    // whole pill acts as one tap area.
    go->AddComponent<eng::UICollider>();
    auto* button = go->AddComponent<eng::UIButton>();
    eng::EventDelegate::Add(
        button->onClick, [] { eng::SceneManager::LoadScene("Game"); }, "LoadScene Game");
}

}  // namespace

void BuildSandboxScene() {
    BuildCamera();
    BuildBackdrop();
    // The director has to exist before the next four calls, which write into it. Their order among
    // themselves is free, as none reads what another has stored.
    GameObject* director = GameObject::Create("SandboxDirector");
    auto* d = director->AddComponent<SandboxDirector>();
    BuildTargets(d);
    BuildShooter(d);
    BuildParticles(d);
    BuildTexts(d);
    BuildSettingButton(BuildSettingPopup());  // the settings popup and its opener
    BuildPlayButton();
}

void RegisterSandboxScene() { eng::SceneManager::Register("Sandbox", BuildSandboxScene); }
