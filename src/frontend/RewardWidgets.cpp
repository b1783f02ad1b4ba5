#include "frontend/RewardWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanelSorted.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/UiFactory.h"

using eng::GameObject;
using eng::Transform;
using eng::UISprite;
using eng::Vector3;

namespace {
constexpr float kWorldPerPixel = 1.0f / 360.0f;
constexpr float kIconGap = 4;
}  // namespace

eng::UIEventListener* RewardWidgets::Pill(const std::string& name, Transform* parent, const std::string& face,
                                          Vector3 pos, int w, int h, const std::string& icon,
                                          const std::string& caption, int depth) {
    UISprite* s = UiFactory::Sprite(name, parent, face, pos, depth, w, h);
    float textX = 0;
    int textW = w - h;
    if (!icon.empty()) {
        const int iconSize = h * 6 / 10;
        const float iconX = -w * 0.5f + h * 0.55f;
        UiFactory::Picture("Icon", s->transform(), icon, {iconX, 3, 0}, depth + 1, iconSize, iconSize);
        // The caption's box starts right of the icon, so a caption grown by the text size
        // shrinks before it reaches the icon.
        const float left = iconX + iconSize * 0.5f + kIconGap, right = w * 0.5f - 3 * kIconGap;
        textX = (left + right) * 0.5f;
        textW = static_cast<int>(right - left);
    }
    const int size = h * 3 / 10;
    UiFactory::TextBox("Caption", s->transform(), caption, {textX, 3, 0}, size, eng::Color::white(), depth + 2, textW,
                       size + kLabelPad);
    return UiFactory::MakeListener(s);
}

void RewardWidgets::Window(Transform* parent, const std::string& frame, int w, int h, const std::string& title) {
    constexpr int kRibbonW = 460, kRibbonH = 100, kTitleSize = 36, kTitleW = 400;
    UiFactory::Sprite("Frame", parent, frame, {}, 1, w, h);
    UiFactory::Sprite("Ribbon", parent, "popup_title_ribbon", {0, h * 0.5f - 6, 0}, 2, kRibbonW, kRibbonH);
    UiFactory::TextBox("Title", parent, title, {0, h * 0.5f - 2, 0}, kTitleSize, eng::Color::white(), 3, kTitleW,
                       kTitleSize + kLabelPad);
}

eng::ParticleSystem* RewardWidgets::Burst(const std::string& name, Transform* parent, const std::string& sprite,
                                          eng::Color color, float sizePx, float speedPx, float lifetime, int count,
                                          int depth) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    auto* p = go->AddComponent<eng::UIPanelSorted<eng::ParticleSystem>>();
    p->depth = depth;
    // It neither starts by itself nor repeats, so one play gives one burst.
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.15f;
    p->simulationSpace = eng::SimulationSpace::World;
    p->startColor = color;
    // Sizes spread from 70 to 100 percent of `sizePx` and speeds from 40 to 100 percent of
    // `speedPx`: a speed of 720 pixels becomes 0.8 to 2 world units per second.
    p->startSize = eng::MinMaxFloat(sizePx * 0.7f * kWorldPerPixel, sizePx * kWorldPerPixel);
    p->startSpeed = eng::MinMaxFloat(speedPx * 0.4f * kWorldPerPixel, speedPx * kWorldPerPixel);
    p->startLifetime = eng::MinMaxFloat(lifetime * 0.85f, lifetime);
    p->startRotation = eng::MinMaxFloat(-30, 30);
    // Spreads `count` over the burst's duration, which must be set before this line: 30 particles
    // in 0.15 seconds need a rate of 200 per second.
    p->emissionRate = static_cast<float>(count) / p->duration;
    p->maxParticles = 200;
    p->material = UiFactory::SpriteMaterial(sprite);
    return p;
}
