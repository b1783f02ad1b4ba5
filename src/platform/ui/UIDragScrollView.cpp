/*
 * Passes presses and drags on this object to a scroll view; when the field is null, view()
 * searches the parents and keeps what it finds.
 */
#include "platform/ui/UIDragScrollView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIScrollView.h"

namespace eng {

UIScrollView* UIDragScrollView::view() {
    if (!scrollView) scrollView = gameObject()->GetComponentInParent<UIScrollView>();
    return scrollView;
}

void UIDragScrollView::Start() { view(); }

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* v = view()) v->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* v = view()) v->Drag(delta);
}

}  // namespace eng
