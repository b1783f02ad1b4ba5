#include "platform/ui/UIScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIWidget.h"

namespace eng {

void UIScrollBar::ForceUpdate() {
    UIWidget* bg = background();
    if (!foregroundWidget || !bg) return;
    float size = std::clamp(barSize, 0.0f, 1.0f);
    Rect r = bg->localRect();
    float f = inverted() ? 1 - value_ : value_;
    foregroundWidget->pivot = UIPivot::Center;
    Vector3 local;
    if (horizontal()) {
        foregroundWidget->width = std::max(1, static_cast<int>(std::lround(r.width * size)));
        local = {r.x + r.width * (size * 0.5f + (1 - size) * f), r.center().y, 0};
    } else {
        foregroundWidget->height = std::max(1, static_cast<int>(std::lround(r.height * size)));
        // Vertical bars run from the top: value 0 puts the thumb at the top.
        local = {r.center().x, r.yMax() - r.height * (size * 0.5f + (1 - size) * f), 0};
    }
    foregroundWidget->transform()->SetPosition(bg->transform()->TransformPoint(local));
}

float UIScrollBar::DragValue(Vector2 screen) const {
    float along = ScreenToValue(screen);   // 0..1 along the bar from its start
    if (!horizontal()) along = 1 - along;  // vertical bars count from the top
    float size = std::clamp(barSize, 0.0f, 0.999f);
    return (along - grabOffset_ - size * 0.5f) / (1 - size);
}

void UIScrollBar::OnPress(bool pressed) {
    if (!pressed || !UICamera::currentTouch) return;
    float size = std::clamp(barSize, 0.0f, 0.999f);
    float along = ScreenToValue(UICamera::currentTouch->pos);
    if (!horizontal()) along = 1 - along;
    float thumbCentre = size * 0.5f + (1 - size) * value_;
    // Grabbing the thumb keeps the grip point; a press beside it jumps there.
    grabOffset_ = std::abs(along - thumbCentre) <= size * 0.5f ? along - thumbCentre : 0;
    SetValue(DragValue(UICamera::currentTouch->pos));
}

void UIScrollBar::OnDrag(Vector2) {
    if (UICamera::currentTouch) SetValue(DragValue(UICamera::currentTouch->pos));
}

}  // namespace eng
