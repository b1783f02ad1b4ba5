#pragma once
// Put on the items inside a scroll view: dragging them scrolls the view (and, as any drag,
// cancels their click).
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UIScrollView;

class UIDragScrollView : public Component, public UIEventHandler {
public:
    /// The view to scroll (the nearest one above when null).
    UIScrollView* scrollView = nullptr;

    void Start() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    UIScrollView* view();
};

}  // namespace eng
