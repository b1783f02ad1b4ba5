#include "frontend/RewardWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanelSorted.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

using eng::GameObject;
using eng::Transform;
using eng::UIRoot;
using eng::UISprite;
using eng::Vector3;

namespace reward_widgets {
namespace {
constexpr float kWorldPerPixel = 1.0f / 360.0f;
}

UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int depth, int w,
                 int h) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* s = go->AddComponent<UISprite>();
    s->spriteName = sprite;
    s->depth = depth;
    if (w > 0 && h > 0) {
        s->type = eng::UISpriteType::Sliced;
        s->SetDimensions(w, h);
    } else {
        s->MakePixelPerfect();
    }
    return s;
}

UISprite* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int depth, int w,
                  int h) {
    UISprite* s = Sprite(name, parent, sprite, pos, depth);
    s->type = eng::UISpriteType::Simple;
    s->SetDimensions(w, h);
    return s;
}

eng::UILabel* Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos, int size,
                    eng::Color color, int depth, int width) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* l = go->AddComponent<eng::UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->SetDimensions(width, size + 10);
    return l;
}

eng::UIEventListener* Clickable(UISprite* s) {
    s->gameObject()->AddComponent<eng::UICollider>();
    return s->gameObject()->AddComponent<eng::UIEventListener>();
}

eng::UIEventListener* Pill(const std::string& name, Transform* parent, const std::string& face, Vector3 pos, int w,
                           int h, const std::string& icon, const std::string& caption, int depth) {
    UISprite* s = Sprite(name, parent, face, pos, depth, w, h);
    float textX = 0;
    if (!icon.empty()) {
        const int iconSize = h * 6 / 10;
        Picture("Icon", s->transform(), icon, {-w * 0.5f + h * 0.55f, 3, 0}, depth + 1, iconSize, iconSize);
        textX = h * 0.3f;
    }
    Label("Caption", s->transform(), caption, {textX, 3, 0}, h * 3 / 10, eng::Color::white(), depth + 2, w - h);
    return Clickable(s);
}

eng::UIEventListener* RoundButton(const std::string& name, Transform* parent, const std::string& face,
                                  const std::string& icon, Vector3 pos, int size, int depth) {
    UISprite* s = Picture(name, parent, face, pos, depth, size, size + 4);
    Picture("Icon", s->transform(), icon, {0, 2, 0}, depth + 1, size * 6 / 10, size * 6 / 10);
    return Clickable(s);
}

eng::UIEventListener* Dimmer(const std::string& name, Transform* parent, float alpha, int depth) {
    UISprite* back = Sprite(name, parent, "ui_white", {}, depth, 2400, 1400);
    back->color = {0.12f, 0.06f, 0.22f, alpha};
    return Clickable(back);
}

eng::ParticleSystem* Burst(const std::string& name, Transform* parent, const std::string& sprite, eng::Color color,
                           float sizePx, float speedPx, float lifetime, int count, int depth) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    auto* p = go->AddComponent<eng::UIPanelSorted<eng::ParticleSystem>>();
    p->depth = depth;
    p->playOnAwake = false;
    p->loop = false;
    p->duration = 0.15f;
    p->simulationSpace = eng::SimulationSpace::World;
    p->startColor = color;
    p->startSize = eng::MinMaxFloat(sizePx * 0.7f * kWorldPerPixel, sizePx * kWorldPerPixel);
    p->startSpeed = eng::MinMaxFloat(speedPx * 0.4f * kWorldPerPixel, speedPx * kWorldPerPixel);
    p->startLifetime = eng::MinMaxFloat(lifetime * 0.85f, lifetime);
    p->startRotation = eng::MinMaxFloat(-30, 30);
    p->emissionRate = static_cast<float>(count) / p->duration;
    p->maxParticles = 200;
    p->material = eng::Material::Create();
    p->material->SetSprite(sprite);
    return p;
}

}  // namespace reward_widgets
