#pragma once
// The keyboard help card of the play scene: F1 or ? opens it and closes it again, as do the
// back key (Escape) and its close button "KeyHelpCloseButton". It lists the play scene's keys
// (DesktopControls, the aiming control, the window's own). It is not a popup and stops
// nothing: the game clock, the aim and the keys go on under it, so the keys can be tried while
// it is open. It opens only while no popup is open and closes when one opens.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace eng {
class GameObject;
class UIButton;
}  // namespace eng

class GameMainManager;

class KeyHelpCard : public eng::Component {
public:
    struct Row {
        std::string keys, action;
    };
    /// The card's title and rows, in the device's language.
    static std::string Title();
    static std::vector<Row> Rows();

    // --- set in the scene ---
    eng::Ref<GameMainManager> manager;
    eng::Ref<eng::GameObject> card;
    eng::Ref<eng::UIButton> closeButton;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    bool open() const;
    void Open();
    void Close();

private:
    bool PopupOpen() const;
    bool TogglePressed() const;

    std::function<void()> previousBack_;
    bool holdsBack_ = false;    // the back key closes the card while it is open
    bool restoreBack_ = false;  // give the back key back at the end of the frame
};
