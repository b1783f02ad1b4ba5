/*
 * Turns a value from 0 to 1 into the size or fill of a foreground widget and the place of a thumb,
 * and turns pointer positions back into a value. Presses and drags go through ScreenToValue to
 * SetValue, which clamps, snaps, redraws and then runs onChange. Start must record the
 * foreground's full size before a resized bar can follow its value.
 */
#include "platform/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace eng {

UIWidget* UIProgressBar::background() const {
    return backgroundWidget ? backgroundWidget : gameObject()->GetComponent<UIWidget>();
}

void UIProgressBar::Start() {
    if (foregroundWidget) {
        fullWidth_ = foregroundWidget->width;
        fullHeight_ = foregroundWidget->height;
    }
    ForceUpdate();
}

void UIProgressBar::SetValue(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. The change test below uses the snapped
    // value, so dragging within one step runs no callback.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    bool changed = std::abs(v - value_) > 1e-6f;
    value_ = v;
    ForceUpdate();
    if (!changed || !notify) return;
    UIProgressBar* prev = current;
    current = this;
    EventDelegate::Execute(onChange);
    current = prev;
}

void UIProgressBar::ForceUpdate() {
    if (foregroundWidget) {
        // A filled sprite keeps its size and shows the value by its fill; other widgets are
        // resized, but not below 1 unit: 200 wide at 0.25 gives 50.
        if (auto* s = dynamic_cast<UISprite*>(foregroundWidget); s && s->type == UISpriteType::Filled) {
            s->fillDirection = horizontal() ? UIFillDirection::Horizontal : UIFillDirection::Vertical;
            s->invert = inverted();
            s->fillAmount = value_;
        } else if (horizontal() && fullWidth_ > 0) {
            foregroundWidget->width = std::max(1, static_cast<int>(std::lround(fullWidth_ * value_)));
        } else if (!horizontal() && fullHeight_ > 0) {
            foregroundWidget->height = std::max(1, static_cast<int>(std::lround(fullHeight_ * value_)));
        }
    }
    if (thumb)
        if (UIWidget* bg = background()) {
            Rect r = bg->localRect();
            float f = inverted() ? 1 - value_ : value_;
            Vector3 local = horizontal() ? Vector3{r.x + r.width * f, r.center().y, 0}
                                         : Vector3{r.center().x, r.y + r.height * f, 0};
            thumb->SetPosition(bg->transform()->TransformPoint(local));
        }
}

float UIProgressBar::ScreenToValue(Vector2 screen) const {
    UIWidget* bg = background();
    if (!bg) return value_;
    Camera* cam = nullptr;
    // The last camera in the list that sees the interface layer wins.
    for (Camera* c : Camera::all())
        if (c->Sees(kInterfaceLayer)) cam = c;
    if (!cam) return value_;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = bg->transform()->position().z;
    Vector3 local = bg->transform()->InverseTransformPoint(world);
    Rect r = bg->localRect();
    float f = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                           : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    // May lie outside 0 to 1 when the pointer is off the bar; SetValue clamps it.
    return inverted() ? 1 - f : f;
}

void UIProgressBar::OnPress(bool pressed) {
    if (pressed && UICamera::currentTouch) SetValue(ScreenToValue(UICamera::currentTouch->pos));
}

void UIProgressBar::OnDrag(Vector2) {
    if (UICamera::currentTouch) SetValue(ScreenToValue(UICamera::currentTouch->pos));
}

}  // namespace eng
