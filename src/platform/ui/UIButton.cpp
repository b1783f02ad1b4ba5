/*
 * Answers pointer events by running the onClick list and by recolouring a target widget, with an
 * optional change of sprite. Each event handler checks isEnabled and then passes a state to
 * SetState, which works out the look from the colour and sprite recorded in Start, so tints do not
 * build up from one state to the next.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace eng {

UIWidget* UIButton::target() const { return tweenTarget ? tweenTarget : gameObject()->GetComponent<UIWidget>(); }

void UIButton::Start() {
    if (UIWidget* w = target()) {
        defaultColor_ = w->color;
        if (auto* s = dynamic_cast<UISprite*>(w); s && normalSprite.empty()) normalSprite = s->spriteName;
    }
    defaultsTaken_ = true;
    if (!isEnabled()) SetState(State::Disabled);
}

// A button without a collider counts as disabled, even when the component itself is enabled.
bool UIButton::isEnabled() const {
    const auto* col = gameObject()->GetComponent<UICollider>();
    return enabled() && col && col->enabled();
}

void UIButton::SetEnabled(bool on) {
    if (auto* col = gameObject()->GetComponent<UICollider>()) col->SetEnabled(on);
    SetState(on ? State::Normal : State::Disabled);
}

void UIButton::OnClick() {
    // A handler that clicks its own button again is ignored here, which stops it from recursing.
    if (!isEnabled() || current == this) return;
    // A handler may click another button; the outer one becomes current again afterwards.
    UIButton* prev = current;
    current = this;
    EventDelegate::Execute(onClick);
    current = prev;
}

void UIButton::OnPress(bool down) {
    if (!isEnabled()) return;
    SetState(down ? State::Pressed : (hovered_ ? State::Hover : State::Normal));
}

void UIButton::OnHover(bool over) {
    hovered_ = over;
    if (isEnabled()) SetState(over ? State::Hover : State::Normal);
}

void UIButton::SetState(State s) {
    UIWidget* w = target();
    if (!w) return;
    if (!defaultsTaken_) {
        defaultColor_ = w->color;
        defaultsTaken_ = true;
    }
    Color tint = defaultColor_;
    const std::string* sprite = &normalSprite;
    switch (s) {
        case State::Normal: break;
        case State::Hover:
            tint = hover;
            sprite = &hoverSprite;
            break;
        case State::Pressed:
            tint = pressed;
            sprite = &pressedSprite;
            break;
        case State::Disabled:
            tint = disabledColor;
            sprite = &disabledSprite;
            break;
    }
    // The state colours tint; they keep the widget's own alpha (tweens fade it).
    float a = w->color.a;
    // A state colour multiplies the default: hover 0.88 on a red of 0.5 gives 0.44. In the normal
    // state the tint is already the default, so the factor is 1 to avoid squaring it.
    w->color = {tint.r * (s == State::Normal ? 1 : defaultColor_.r),
                tint.g * (s == State::Normal ? 1 : defaultColor_.g),
                tint.b * (s == State::Normal ? 1 : defaultColor_.b), a};
    // Sprites change only where a state sprite is given, so game code may set the picture.
    if (auto* spr = dynamic_cast<UISprite*>(w)) {
        // swapped_ remembers that a state sprite is showing, so the normal one is put back once
        // and only after a swap.
        if (!sprite->empty() && s != State::Normal) {
            spr->spriteName = *sprite;
            swapped_ = true;
        } else if (swapped_) {
            if (!normalSprite.empty()) spr->spriteName = normalSprite;
            swapped_ = false;
        }
    }
}

}  // namespace eng
