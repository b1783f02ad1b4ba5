#include "shell/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/render/Atlas.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "progression/ComfortSettings.h"
#include "shell/IconCaption.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {
constexpr float kShadowDrop = 3;
// Marks a popup's opening pop among the tweens Replay is given.
constexpr int kPopGroup = 7301;
constexpr float kCalmFadeSeconds = 0.2f;

// A new interface object at `pos` carrying a widget of type W.
template <class W>
W* Widget(const std::string& name, Transform* parent, Vector3 pos) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    return go->AddComponent<W>();
}
}  // namespace

Color UiFactory::Ink() { return Color::FromHex("#3A3F58"); }

eng::UISprite* UiFactory::Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos,
                                 int depth, int w, int h) {
    auto* s = Widget<eng::UISprite>(name, parent, pos);
    s->spriteName = sprite;
    s->depth = depth;
    const eng::SpriteInfo* info = eng::Atlas::FindSprite(sprite);
    if (info) s->atlas = info->atlas;
    // Both sizes must be positive to count; with only one given the sprite still takes its natural
    // size.
    if (w > 0 && h > 0) {
        // One nonzero border is enough for slicing, which keeps the corners undistorted when the
        // middle is stretched. `info` is null for an unknown sprite, hence the test.
        bool border = info && (info->border[0] || info->border[1] || info->border[2] || info->border[3]);
        if (border) s->type = eng::UISpriteType::Sliced;
        s->SetDimensions(w, h);
    } else {
        s->MakePixelPerfect();
    }
    return s;
}

// Unlike Sprite, this takes the size as given, with no slicing and no fallback to the natural
// size.
eng::UISprite* UiFactory::Picture(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos,
                                  int depth, int w, int h) {
    auto* s = Widget<eng::UISprite>(name, parent, pos);
    s->spriteName = sprite;
    s->depth = depth;
    if (const eng::SpriteInfo* info = eng::Atlas::FindSprite(sprite)) s->atlas = info->atlas;
    s->SetDimensions(w, h);
    return s;
}

eng::UILabel* UiFactory::TextBox(const std::string& name, Transform* parent, const std::string& text, Vector3 pos,
                                 int size, Color color, int depth, int width, int height) {
    auto* l = Widget<eng::UILabel>(name, parent, pos);
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->multiLine = true;
    // Text too long for the box is cut off here, while Label shrinks it.
    l->overflowMethod = eng::UILabelOverflow::ClampContent;
    l->SetDimensions(width, height);
    return l;
}

eng::UILabel* UiFactory::Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos,
                               int size, Color color, int depth, int width) {
    auto* l = Widget<eng::UILabel>(name, parent, pos);
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->multiLine = false;
    l->overflowMethod = eng::UILabelOverflow::ShrinkContent;
    // The box is 12 higher than the font size, so 46 for size 34.
    l->SetDimensions(width, size + 12);
    return l;
}

eng::UILabel* UiFactory::Caption(const std::string& name, Transform* parent, const std::string& text, Vector3 pos,
                                 int size, int depth, int width) {
    // The label lies one depth above its shadow, so a caption takes up `depth` and `depth` + 1.
    // The shadow is the label's child and follows when the label is moved.
    eng::UILabel* label = Label(name, parent, text, pos, size, Color::white(), depth + 1, width);
    Label("Shadow", label->transform(), text, {0, -kShadowDrop, 0}, size, {0.16f, 0.1f, 0.3f, 0.35f}, depth, width);
    return label;
}

void UiFactory::SetCaption(eng::UILabel* caption, const std::string& text) {
    if (!caption) return;
    caption->text = text;
    // The text exists twice, and setting the label alone would leave the old words in the shadow.
    // The shadow is found by the name Caption gives it, among direct children only.
    for (Transform* c : caption->transform()->children())
        if (c->gameObject()->name == "Shadow")
            if (auto* l = c->gameObject()->GetComponent<eng::UILabel>()) l->text = text;
}

float UiFactory::TextGrowth(float height) { return height * (ComfortSettings::TextScale() - 1); }

eng::UIButton* UiFactory::MakeButton(eng::UISprite* s) {
    s->gameObject()->AddComponent<eng::UICollider>();
    return s->gameObject()->AddComponent<eng::UIButton>();
}

eng::UIEventListener* UiFactory::MakeListener(eng::UISprite* s) {
    s->gameObject()->AddComponent<eng::UICollider>();
    return s->gameObject()->AddComponent<eng::UIEventListener>();
}

eng::UIButton* UiFactory::Pill(const std::string& name, Transform* parent, const std::string& pill, Vector3 pos, int w,
                               int h, const std::string& icon, const std::string& caption, int depth) {
    eng::UISprite* body = Sprite(name, parent, pill, pos, depth, w, h);
    eng::UILabel* label = nullptr;
    if (!caption.empty())
        label = Caption("Label", body->transform(), caption, {0, 4, 0}, static_cast<int>(h * 0.36f), depth + 2, w - 40);
    if (!icon.empty()) {
        auto* group = body->gameObject()->AddComponent<IconCaption>();
        group->iconSize = h * 0.55f;
        group->icon = Sprite("Icon", body->transform(), icon, {0, 4, 0}, depth + 2, static_cast<int>(group->iconSize),
                             static_cast<int>(group->iconSize));
        group->label = label;
        group->Place();
    }
    return MakeButton(body);
}

void UiFactory::FadeIn(eng::TweenScale* pop) {
    // At its full size at once; the window fades in where it stands instead.
    pop->SetEnabled(false);
    pop->SetValue(pop->to);
    GameObject* go = pop->gameObject();
    auto* fade = go->GetComponent<eng::TweenAlpha>();
    if (!fade) fade = go->AddComponent<eng::TweenAlpha>();
    fade->tweenGroup = kPopGroup;
    fade->from = 0;
    fade->to = 1;
    fade->duration = kCalmFadeSeconds;
    fade->method = eng::UITweener::Method::EaseOut;
    fade->ignoreTimeScale = pop->ignoreTimeScale;
    fade->ResetToBeginning();
    fade->PlayForward();
}

// Gives the picture alone, without a collider, so the caller chooses between a button and a
// listener. A size of 100 makes a face of 100 x 104 with an icon of 60.
eng::UISprite* UiFactory::RoundFace(const std::string& name, Transform* parent, const std::string& sprite,
                                    const std::string& icon, Vector3 pos, int size, int depth) {
    eng::UISprite* body = Sprite(name, parent, sprite, pos, depth, size, size + 4);
    const int iconSize = static_cast<int>(size * 0.6f);
    Sprite("Icon", body->transform(), icon, {0, 3, 0}, depth + 2, iconSize, iconSize);
    return body;
}

eng::UIButton* UiFactory::Round(const std::string& name, Transform* parent, const std::string& sprite,
                                const std::string& icon, Vector3 pos, int size, int depth) {
    return MakeButton(RoundFace(name, parent, sprite, icon, pos, size, depth));
}

eng::TweenScale* UiFactory::PopTween(GameObject* popup) {
    auto* pop = popup->AddComponent<eng::TweenScale>();
    pop->from = {0.85f, 0.85f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.15f;
    pop->method = eng::UITweener::Method::EaseOut;
    pop->tweenGroup = kPopGroup;
    pop->SetEnabled(false);
    return pop;
}

void UiFactory::Replay(eng::UITweener* tween) {
    if (!tween) return;
    if (tween->tweenGroup == kPopGroup) {
        if (ComfortSettings::ReduceMotion()) {
            FadeIn(static_cast<eng::TweenScale*>(tween));
            return;
        }
        // A fade cut short by a close (or a switch back to full motion) must not leave the
        // window see-through.
        if (auto* fade = tween->gameObject()->GetComponent<eng::TweenAlpha>(); fade && fade->tweenGroup == kPopGroup) {
            fade->SetEnabled(false);
            fade->SetValue(fade->to);
        }
    }
    tween->ResetToBeginning();
    tween->PlayForward();
}

eng::MeshRenderer* UiFactory::Quad(const std::string& name, Transform* parent, Vector3 pos, eng::Vector2 size,
                                   std::shared_ptr<eng::Material> material, int sortingLayer, int order) {
    // A scene object rather than an interface one, so it is ordered by sorting layer and order,
    // not by a widget depth.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = pos;
    auto* mr = go->AddComponent<eng::MeshRenderer>();
    mr->size = size;
    mr->material = std::move(material);
    mr->sortingLayer = sortingLayer;
    mr->sortingOrder = order;
    return mr;
}

std::shared_ptr<eng::Material> UiFactory::SpriteMaterial(const std::string& sprite, Color color) {
    // Each call makes its own material, so tinting one quad leaves the others alone.
    auto m = eng::Material::Create();
    m->SetSprite(sprite);
    m->color = color;
    return m;
}
