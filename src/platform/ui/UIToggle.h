#pragma once
// An on/off switch: a click flips it; toggles sharing a non-zero group act as radio buttons
// (turning one on turns the others off). `current` is the toggle whose onChange list runs.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UIWidget;

class UIToggle : public Component, public UIEventHandler {
public:
    UIToggle();
    ~UIToggle() override;

    int group = 0;
    /// The value before Start (set in the scene).
    bool startsActive = false;
    /// A group may be left with none on.
    bool optionCanBeNone = false;
    /// Shown (alpha 1) while on, hidden (alpha 0) while off.
    UIWidget* activeSprite = nullptr;
    std::vector<EventDelegate> onChange;

    /// The toggle whose onChange list is running (null otherwise).
    /// The widget whose event is being delivered (each context has its own).
    static inline InstanceField<UIToggle> current;
    /// The toggle of `group` that is on, if any.
    static UIToggle* GetActiveToggle(int group);

    bool value() const { return value_; }
    /// Sets the value; with `notify`, runs onChange when it changed.
    void Set(bool state, bool notify = true);
    void SetValue(bool state) { Set(state, true); }

    void Start() override;
    void OnClick() override;

private:
    bool value_ = false;
    bool started_ = false;
};

}  // namespace eng
