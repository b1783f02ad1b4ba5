#pragma once
// A clickable widget: runs its onClick list on a click, and tints its target widget for the
// hover, pressed and disabled states. Disabling the button disables its collider, so it
// receives nothing; `current` is the button whose onClick list is running.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Context.h"
#include "platform/core/Object.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UIWidget;
class UISprite;

class UIButton : public Component, public UIEventHandler {
public:
    std::vector<EventDelegate> onClick;
    /// The widget tinted by the states (the widget on the same object when not set).
    UIWidget* tweenTarget = nullptr;
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    /// Sprite names swapped in by state on the target sprite (empty: keep the sprite).
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;

    /// The button whose onClick list is running (null otherwise).
    /// The widget whose event is being delivered (each context has its own).
    static inline InstanceField<UIButton> current;

    bool isEnabled() const;
    /// Enables or disables the collider (and shows the disabled colour).
    void SetEnabled(bool on);

    void Start() override;
    void OnClick() override;
    void OnPress(bool down) override;
    void OnHover(bool over) override;

private:
    enum class State { Normal, Hover, Pressed, Disabled };
    void SetState(State s);
    UIWidget* target() const;
    Color defaultColor_ = Color::white();
    bool defaultsTaken_ = false;
    bool hovered_ = false;
    bool swapped_ = false;
};

}  // namespace eng
