#pragma once
// A bar showing a value from 0 to 1: a filled foreground sprite takes the value as its fill
// amount, any other foreground widget is resized along the bar. With a collider, a press or
// drag on the bar sets the value (sliders).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Math.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UIWidget;
class Transform;

class UIProgressBar : public Component, public UIEventHandler {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIWidget* foregroundWidget = nullptr;
    /// The background that defines the bar's length (the widget on this object when null).
    UIWidget* backgroundWidget = nullptr;
    /// Moved along the bar to the value, when set.
    Transform* thumb = nullptr;
    FillDirection fillDirection = FillDirection::LeftToRight;
    /// 0: continuous; otherwise the value snaps to that many steps.
    int numberOfSteps = 0;
    std::vector<EventDelegate> onChange;

    /// The widget whose event is being delivered (each context has its own).
    static inline InstanceField<UIProgressBar> current;

    float value() const { return value_; }
    /// Sets the value (clamped, snapped) and redraws; runs onChange when it changed.
    void SetValue(float v, bool notify = true);
    /// Redraws the foreground and thumb for the current value.
    virtual void ForceUpdate();

    void Start() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

protected:
    UIWidget* background() const;
    /// The value under a screen point.
    float ScreenToValue(Vector2 screen) const;
    bool horizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool inverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }
    float value_ = 1;
    int fullWidth_ = 0, fullHeight_ = 0;
};

}  // namespace eng
