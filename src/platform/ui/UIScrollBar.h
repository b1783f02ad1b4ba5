#pragma once
// A scroll bar: the foreground is the thumb, barSize of the bar's length, placed by the value.
// A scroll view sets value and barSize from its content; dragging the bar scrolls the view.
#include "platform/ui/UIProgressBar.h"

namespace eng {

class UIScrollBar : public UIProgressBar {
public:
    /// 0..1, the part of the content that is visible.
    float barSize = 1;

    void ForceUpdate() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    float DragValue(Vector2 screen) const;
    float grabOffset_ = 0;
};

}  // namespace eng
