/*
 * Places a widget's rectangle, works out its effective alpha and sort key, and draws it inside the
 * clips of its panels. Draw tests the alpha first, then pushes the clips, calls OnFill and pops
 * them again. Panel and parent lookups go through RefreshLinks, which caches them against a
 * generation number kept by UIPanel. Making or destroying a widget bumps that number, so the other
 * widgets look up their links again.
 */
#include "platform/ui/UIWidget.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/UIPanel.h"

namespace eng {

Vector2 PivotFraction(UIPivot p) {
    switch (p) {
        case UIPivot::TopLeft: return {0, 1};
        case UIPivot::Top: return {0.5f, 1};
        case UIPivot::TopRight: return {1, 1};
        case UIPivot::Left: return {0, 0.5f};
        case UIPivot::Center: return {0.5f, 0.5f};
        case UIPivot::Right: return {1, 0.5f};
        case UIPivot::BottomLeft: return {0, 0};
        case UIPivot::Bottom: return {0.5f, 0};
        case UIPivot::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

UIWidget::UIWidget() {
    sortingLayer = SortingLayer::Interface;
    UIPanel::BumpGeneration();
}

UIWidget::~UIWidget() { UIPanel::BumpGeneration(); }

void UIWidget::OnAttached() {
    Renderer::OnAttached();
    gameObject()->layer = kInterfaceLayer;
}

void UIWidget::RefreshLinks() const {
    // The ancestry test catches a move away from a cached object even when the generation number
    // is unchanged.
    auto stale = [this](const Component* c) { return c && !transform()->IsChildOf(c->transform()); };
    if (linkGeneration_ == UIPanel::generation() && !stale(panel_.get()) && !stale(parentWidget_.get()) &&
        !stale(parentPanel_.get()))
        return;
    linkGeneration_ = UIPanel::generation();
    panel_ = gameObject()->GetComponentInParent<UIPanel>();
    // The loop sets at most one of these two, so both are cleared first; otherwise a link from
    // before a move would survive.
    parentWidget_.reset();
    parentPanel_.reset();
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* w = go->GetComponent<UIWidget>()) {
            parentWidget_ = w;
            break;
        }
        if (auto* p = go->GetComponent<UIPanel>()) {
            parentPanel_ = p;
            break;
        }
    }
}

UIPanel* UIWidget::panel() const {
    RefreshLinks();
    return panel_.get();
}

// Climbs the hierarchy by recursion: own alpha 0.5 under a widget of 0.5 in a panel of 0.8 gives
// 0.2.
float UIWidget::finalAlpha() const {
    RefreshLinks();
    float a = color.a * animatedAlpha();
    if (UIWidget* w = parentWidget_.get()) return a * w->finalAlpha();
    if (UIPanel* p = parentPanel_.get()) return a * p->finalAlpha();
    return a;
}

Color UIWidget::drawColor() const {
    Color c = color;
    c.a = finalAlpha();
    return c;
}

// A 100 x 40 widget with a TopLeft pivot has the fraction (0, 1), so it spans x 0 to 100 and y -40
// to 0.
Rect UIWidget::localRect() const {
    Vector2 f = PivotFraction(pivot);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    return {-f.x * w, -f.y * h, w, h};
}

void UIWidget::GetWorldCorners(Vector3 out[4]) const {
    Rect r = localRect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

void UIWidget::MakePixelPerfect() {}

SortKey UIWidget::sortKey() const {
    const UIPanel* p = panel();
    int queue = p ? p->SortQueue() : UIPanel::kAutomaticQueue;
    // The clamp keeps a panel inside its queue's band of 1000: queue 2 at depth 499 gives 2499,
    // queue 3 at depth -499 gives 2501.
    int panelDepth = p ? std::clamp(p->depth, -499, 499) : 0;
    // Queue first, then the panel's depth among panels of that queue, then the widget depth.
    return {SortingLayer::Interface, static_cast<float>(queue) * 1000.0f + static_cast<float>(panelDepth),
            static_cast<float>(depth)};
}

int UIWidget::PushPanelClips(RenderContext& ctx) const {
    int pushed = 0;
    if (!ctx.camera()) return 0;
    for (const UIPanel* p = panel(); p; p = p->parentPanel()) {
        if (!p->clips()) continue;
        ctx.PushClip(p->ClipScreenRect(*ctx.camera()));
        ++pushed;
    }
    return pushed;
}

void UIWidget::Draw(RenderContext& ctx) {
    if (drawColor().a <= 0.001f) return;
    // The count includes just the panels that clip, so the pops below leave the clip stack as it
    // was.
    int pushed = PushPanelClips(ctx);
    OnFill(ctx);
    while (pushed-- > 0) ctx.PopClip();
}

}  // namespace eng
