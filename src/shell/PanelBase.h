#pragma once
// Base of every popup window: a one-time set-up that wires the close controls and hides the
// popup, opening with a place on the popup stack (and render queues above the popups already
// open), closing with removal from it.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class GameObject;
class TweenScale;
class UIButton;
class UIEventListener;
class UIPanel;
}  // namespace eng

class SoundManager;
class PopupManager;
class GlobalManager;

class PanelBase : public eng::Component {
public:
    /// Listener on the area behind the popup's content; may be absent.
    eng::Ref<eng::UIEventListener> backCollider;
    /// The close button as set in the scene (the base operations do not read it).
    eng::Ref<eng::UIButton> closeButton;
    /// The toolkit panels under the popup, itself included; filled at set-up.
    std::vector<eng::UIPanel*> panels;
    /// Set in the scene (the base operations do not read it).
    eng::Ref<eng::TweenScale> TweenScale;
    /// True once set-up has run; never reset.
    bool startCheck = false;

    int PanelNums() const { return static_cast<int>(panels.size()); }

    // The six virtual operations, in this order.
protected:
    /// One-time set-up: centre, wire the background and every "CloseButton", collect the
    /// panels, hide.
    virtual void SetupPopup();

public:
    /// Gives the panels render queues from `num` upward, 30 apart; returns how many.
    virtual int SetRenderQ(int num);
    /// Opens the popup on top of the stack.
    virtual void EnablePopup();
    /// Closes the popup and takes it off the stack.
    virtual void ClosePopup();

protected:
    /// A tap on the background; closes the popup.
    virtual void OnClickBackCollider(eng::GameObject* clicked);

public:
    /// The back action while this popup is on top; closes it.
    virtual void OnClickEscape();

    /// The class name shown in the state snapshot ("SettingPopup").
    std::string PopupName() const;

    void Start() override;

private:
    void CollectPanels();
    bool panelsFilled_ = false;

protected:
    /// The SoundManager, looked up on first use and kept as a handle (null once it is gone).
    SoundManager* Sound() const;
    /// The PopupManager, looked up on first use and kept as a handle (null once it is gone).
    PopupManager* Popups() const;
    /// The GlobalManager, looked up on first use and kept as a handle (null once it is gone).
    GlobalManager* Progress() const;

private:
    mutable eng::Ref<SoundManager> sound_;
    mutable eng::Ref<PopupManager> popups_;
    mutable eng::Ref<GlobalManager> progress_;
};
