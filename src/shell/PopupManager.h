#pragma once
// The one stack of open popups, oldest first, and the back action that closes the topmost.
// Each popup opened gets render queues above the ones before it: 3100 + 10 per stack place,
// its own panels 30 apart.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

class PanelBase;

class PopupManager : public eng::Singleton<PopupManager> {
public:
    static constexpr int kBaseQueue = 3100;
    static constexpr int kStackStep = 10;
    static constexpr int kPanelStep = 30;

    /// The open popups, oldest first; the last is the topmost. Entries whose popup was
    /// destroyed (a scene unloaded with it open) are dropped.
    std::vector<eng::Ref<PanelBase>> panels;
    /// Running total of panels given render queues; only ClearAll resets it.
    int lastPanel = 0;

    /// Appends `popup` and gives it render queues by its place on the stack.
    void AddPanel(PanelBase* popup);
    /// Removes the first occurrence of `popup`.
    void DelPanel(PanelBase* popup);
    /// Gives `popup` render queues after every panel counted so far, off the stack.
    void AddPopup(PanelBase* popup);
    /// Closes every popup open now, oldest first.
    void ClearPopup();
    /// Forgets the stack without closing anything; lastPanel = 0.
    void ClearAll();
    /// The back action: the topmost popup's OnClickEscape; nothing on an empty stack.
    void EscapeAction();
    /// True (and nothing done) on an empty stack; otherwise the back action and false.
    bool AllPopupClose();

    /// Class names of the open popups, top first.
    std::vector<std::string> OpenPopupNames() const;
    /// What the back key does in this scene when no popup is open (cleared on scene load).
    static void SetEmptyBackAction(std::function<void()> action);
    /// The back action set for this scene (empty when none), so a piece that takes the back key
    /// for a while can give it back.
    static std::function<void()> EmptyBackAction();

    void Awake() override;
    /// Reads the back key (Escape, the phone's back key).
    void Update() override;
    void OnDestroy() override;

private:
    void Prune();
};
