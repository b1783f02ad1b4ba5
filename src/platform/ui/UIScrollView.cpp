#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIWidget.h"

namespace eng {

UIPanel* UIScrollView::panel() const { return gameObject()->GetComponent<UIPanel>(); }

void UIScrollView::Start() {
    for (UIScrollBar* bar : {horizontalScrollBar, verticalScrollBar})
        if (bar)
            EventDelegate::Add(
                bar->onChange, [this] { OnBarChanged(); }, "UIScrollView.OnBarChanged");
    UpdateScrollbars();
}

Rect UIScrollView::bounds() const { return BoundsOf(gameObject()); }

Rect UIScrollView::BoundsOf(const GameObject* root) const {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool any = false;
    for (UIWidget* w : root->GetComponentsInChildren<UIWidget>()) {
        Vector3 c[4];
        w->GetWorldCorners(c);
        for (const Vector3& p : c) {
            Vector3 l = transform()->InverseTransformPoint(p);
            x0 = std::min(x0, l.x);
            y0 = std::min(y0, l.y);
            x1 = std::max(x1, l.x);
            y1 = std::max(y1, l.y);
            any = true;
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

Vector3 UIScrollView::Clamped(Vector3 d) const {
    UIPanel* p = panel();
    if (!p) return d;
    Rect view = p->localClipRect(), b = bounds();
    // After moving by d the content's bounds shift by d relative to the (fixed) window.
    auto clampAxis = [](float delta, float cMin, float cMax, float vMin, float vMax) {
        if (cMax - cMin <= vMax - vMin) return 0.0f;  // it fits: nothing to scroll
        // Content from -100 to 300 in a window from 0 to 200 may move by -100 to 100, so neither
        // edge comes inside the window. The size test above keeps the lower limit at or below the
        // upper one, as std::clamp requires.
        return std::clamp(delta, vMax - cMax, vMin - cMin);
    };
    if (movement == Movement::Vertical) d.x = 0;
    if (movement == Movement::Horizontal) d.y = 0;
    d.x = clampAxis(d.x, b.xMin(), b.xMax(), view.xMin(), view.xMax());
    d.y = clampAxis(d.y, b.yMin(), b.yMax(), view.yMin(), view.yMax());
    return d;
}

void UIScrollView::MoveRelative(Vector3 local) {
    UIPanel* p = panel();
    Vector3 d = Clamped(local);
    if (d.x == 0 && d.y == 0) return;
    transform()->localPosition += d;
    // Must mirror the line above: the clip window travels with the transform, and this takes the
    // same step back.
    if (p) p->clipOffset -= d.xy();
    UpdateScrollbars();
}

void UIScrollView::SetDragAmount(float x, float y) {
    UIPanel* p = panel();
    if (!p) return;
    Rect view = p->localClipRect(), b = bounds();
    // Each delta is the target edge minus the present one, and an axis that fits stays 0. For
    // content 500 high in a window of 200, y = 0.5 puts the content's top 150 above the window's.
    Vector3 d;
    // Horizontal 0: content's left edge at the window's left; vertical 0: tops aligned.
    if (b.width > view.width && movement != Movement::Vertical)
        d.x = (view.xMin() - std::clamp(x, 0.0f, 1.0f) * (b.width - view.width)) - b.xMin();
    if (b.height > view.height && movement != Movement::Horizontal)
        d.y = (view.yMax() + std::clamp(y, 0.0f, 1.0f) * (b.height - view.height)) - b.yMax();
    MoveRelative(d);
}

void UIScrollView::ResetPosition() { SetDragAmount(0, 0); }

void UIScrollView::Reveal(const GameObject* child) {
    UIPanel* p = panel();
    if (!p || !child) return;
    const Rect view = p->localClipRect(), b = BoundsOf(child);
    if (b.width <= 0 && b.height <= 0) return;
    // The nearer edge first: a child taller than the window shows its top (or left).
    auto shift = [](float cMin, float cMax, float vMin, float vMax) {
        if (cMax > vMax) return vMax - cMax;
        if (cMin < vMin) return vMin - cMin;
        return 0.0f;
    };
    Vector3 d;
    if (movement != Movement::Vertical) d.x = shift(b.xMin(), b.xMax(), view.xMin(), view.xMax());
    if (movement != Movement::Horizontal) d.y = shift(b.yMin(), b.yMax(), view.yMin(), view.yMax());
    MoveRelative(d);
}

void UIScrollView::UpdateScrollbars() {
    UIPanel* p = panel();
    if (!p || updatingBars_) return;
    // SetValue can run onChange and so reach OnBarChanged, which must not move the content in
    // answer to its own position.
    updatingBars_ = true;
    Rect view = p->localClipRect(), b = bounds();
    if (horizontalScrollBar) {
        float extra = b.width - view.width;
        horizontalScrollBar->barSize = b.width > 0 ? std::min(1.0f, view.width / b.width) : 1;
        horizontalScrollBar->SetValue(extra > 0 ? (view.xMin() - b.xMin()) / extra : 0);
    }
    if (verticalScrollBar) {
        float extra = b.height - view.height;
        verticalScrollBar->barSize = b.height > 0 ? std::min(1.0f, view.height / b.height) : 1;
        // The inverse of SetDragAmount: a top 150 above the window's, with 300 hidden, gives 0.5.
        verticalScrollBar->SetValue(extra > 0 ? (b.yMax() - view.yMax()) / extra : 0);
    }
    updatingBars_ = false;
}

void UIScrollView::OnBarChanged() {
    if (updatingBars_) return;
    // Holds back the bar update inside MoveRelative; the call at the end then sets the bars from
    // where the content really stopped.
    updatingBars_ = true;
    SetDragAmount(horizontalScrollBar ? horizontalScrollBar->value() : 0,
                  verticalScrollBar ? verticalScrollBar->value() : 0);
    updatingBars_ = false;
    UpdateScrollbars();
}

void UIScrollView::Press(bool) {}

void UIScrollView::Drag(Vector2 screenDelta) {
    Camera* cam = nullptr;
    for (Camera* c : Camera::all())
        if (c->Sees(kInterfaceLayer)) cam = c;
    if (!cam) return;
    // Screen pixels to the panel's local units.
    float ppu = cam->pixelsPerUnit();
    Vector3 scale = transform()->lossyScale();
    if (ppu <= 0 || scale.x == 0 || scale.y == 0) return;
    // At 360 pixels per unit and a scale of 1/360, a drag of 10 pixels is 10 local units.
    MoveRelative({screenDelta.x / (ppu * scale.x), screenDelta.y / (ppu * scale.y), 0});
}

}  // namespace eng
