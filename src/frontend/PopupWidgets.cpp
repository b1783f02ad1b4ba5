/*
 * Assembles the popup windows from two primitives, Sprite and Label, which each create a child
 * object, place it and add one widget component. Window, Dimmer, Pill and Round combine these, and
 * both buttons pass their face through Clickable, whose listener goes back to the caller. Icons
 * and captions are children of the button's face at depth + 1, so they move with it and draw above
 * it. Binding the clicks and playing the tween are left to the caller.
 */
#include "frontend/PopupWidgets.h"

#include "frontend/PanelBase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::UISprite;
using eng::Vector3;

namespace {
// The dimmer covers any letterboxed window; the ribbon sits on the frame's top edge.
constexpr int kDimmerW = 2400, kDimmerH = 1400;
constexpr int kRibbonW = 460, kRibbonH = 100;
constexpr int kPillH = 96, kRoundSize = 104, kIconSize = 52;
}  // namespace

Color PopupWidgets::Ink() { return Color::FromHex("#3A3F58"); }

// With `w` at 0 or below, `h` is ignored and the sprite isn't sliced. Round's face and the icons
// take that branch and then set their own dimensions, so the picture is scaled as a whole.
UISprite* PopupWidgets::Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos,
                               int depth, int w, int h) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* s = go->AddComponent<UISprite>();
    s->spriteName = sprite;
    s->depth = depth;
    if (w > 0) {
        s->type = eng::UISpriteType::Sliced;
        s->SetDimensions(w, h);
    } else {
        s->MakePixelPerfect();
    }
    return s;
}

// The box is 10 pixels higher than the font size: size 30 gives a height of 40.
eng::UILabel* PopupWidgets::Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos,
                                  int size, Color color, int depth, int width) {
    GameObject* go = eng::UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* l = go->AddComponent<eng::UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->SetDimensions(width, size + 10);
    return l;
}

eng::UIEventListener* PopupWidgets::Clickable(UISprite* s) {
    s->gameObject()->AddComponent<eng::UICollider>();
    s->gameObject()->AddComponent<eng::UIButton>();
    return s->gameObject()->AddComponent<eng::UIEventListener>();
}

// Gets a collider and a listener but no UIButton, so a tap beside the window reaches the popup
// without a pressed tint.
UISprite* PopupWidgets::Dimmer(Transform* parent, PanelBase* popup) {
    UISprite* back = Sprite("Back", parent, "ui_white", {}, 0, kDimmerW, kDimmerH);
    back->color = {0.12f, 0.1f, 0.22f, 0.6f};
    back->gameObject()->AddComponent<eng::UICollider>();
    popup->backCollider = back->gameObject()->AddComponent<eng::UIEventListener>();
    return back;
}

eng::UILabel* PopupWidgets::Window(Transform* parent, const std::string& frame, int w, int h,
                                   const std::string& title) {
    Sprite("Frame", parent, frame, {}, 1, w, h);
    // With h = 440 the ribbon's centre lies at 214, 6 pixels below the frame's top edge at 220,
    // and the title's at 218.
    const float top = h * 0.5f - 6;
    Sprite("Ribbon", parent, "popup_title_ribbon", {0, top, 0}, 3, kRibbonW, kRibbonH);
    return Label("Title", parent, title, {0, top + 4, 0}, 36, Color::white(), 4, kRibbonW - 120);
}

eng::UIEventListener* PopupWidgets::Pill(const std::string& name, Transform* parent, const std::string& face,
                                         const std::string& icon, const std::string& caption, Vector3 pos, int w,
                                         int depth) {
    UISprite* s = Sprite(name, parent, face, pos, depth, w, kPillH);
    // With a caption the icon's centre lies 48 pixels in from the left end, for w = 260 at -130 +
    // 48 = -82. Without one it sits in the middle.
    const float iconX = caption.empty() ? 0 : -w * 0.5f + 48;
    Sprite("Icon", s->transform(), icon, {iconX, 3, 0}, depth + 1, 0, 0)->SetDimensions(kIconSize, kIconSize);
    // The box gives up 96 pixels of the width and moves 24 to the right: for w = 260 it is 164
    // wide and runs from -58 to 106, beside the icon.
    if (!caption.empty())
        Label("Caption", s->transform(), caption, {24, 4, 0}, 30, Color::white(), depth + 1, w - 96);
    return Clickable(s);
}

eng::UIEventListener* PopupWidgets::Round(const std::string& name, Transform* parent, const std::string& face,
                                          const std::string& icon, const std::string& caption, Vector3 pos,
                                          int depth) {
    UISprite* s = Sprite(name, parent, face, pos, depth);
    s->SetDimensions(kRoundSize, kRoundSize);
    Sprite("Icon", s->transform(), icon, {0, 3, 0}, depth + 1)->SetDimensions(kIconSize + 6, kIconSize + 6);
    // The caption's centre is 52 + 20 = 72 pixels below the button's centre, so the text stands
    // under the face and not on it.
    if (!caption.empty())
        Label("Caption", s->transform(), caption, {0, -kRoundSize * 0.5f - 20, 0}, 22, Ink(), depth + 1, 180);
    return Clickable(s);
}

eng::TweenScale* PopupWidgets::PopTween(GameObject* root) {
    auto* pop = root->AddComponent<eng::TweenScale>();
    // Only width and height grow, from 85 percent to full size; z stays at 1.
    pop->from = {0.85f, 0.85f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.18f;
    pop->method = eng::UITweener::Method::EaseOut;
    pop->SetEnabled(false);
    return pop;
}
