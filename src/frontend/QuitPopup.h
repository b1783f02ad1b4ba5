#pragma once
// "Quit the game?": the title's answer to the back key when no popup is open. Its quit
// button ends the application; the close button, a tap beside it and the back key keep
// playing.
#include "shell/PanelBase.h"

class QuitPopup : public PanelBase {
public:
    // --- set in the scene ---
    eng::Ref<eng::UIButton> quitButton;

    void OnClickQuit();

    /// Builds the popup (hidden) under `parent`, the interface root when null.
    static QuitPopup* Build(eng::Transform* parent = nullptr);

protected:
    void SetupPopup() override;
};
