/*
 * Fades a widget, or a panel where there is no widget, by writing a linear blend of from and to at
 * each update. The target is looked up on first use and then kept.
 */
#include "platform/ui/TweenAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace eng {

void TweenAlpha::FindTarget() const {
    // While neither target is held the lookup runs again, so one added later is still found.
    if (searched_ && (widget_ || panel_)) return;
    searched_ = true;
    widget_ = gameObject()->GetComponent<UIWidget>();
    if (!widget_) panel_ = gameObject()->GetComponent<UIPanel>();
}

float TweenAlpha::value() const {
    FindTarget();
    if (UIWidget* w = widget_.get()) return w->alpha();
    UIPanel* p = panel_.get();
    return p ? p->alpha : 1.0f;
}

void TweenAlpha::SetValue(float a) {
    FindTarget();
    if (UIWidget* w = widget_.get()) w->SetAlpha(a);
    else if (UIPanel* p = panel_.get()) p->alpha = a;
}

void TweenAlpha::OnUpdate(float f, bool) { SetValue(from + (to - from) * f); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
    auto* tw = go->GetComponent<TweenAlpha>();
    if (!tw) tw = go->AddComponent<TweenAlpha>();
    // Read before the restart: interrupting a fade at 0.5 makes the new one start at 0.5, without
    // a jump.
    tw->from = tw->value();
    tw->to = alpha;
    tw->duration = duration;
    tw->ResetToBeginning();
    tw->PlayForward();
    return tw;
}

}  // namespace eng
