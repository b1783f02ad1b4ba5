#pragma once
// "Replace map N with an empty map?": the editor's question before a save with no block
// would wipe out a map that has blocks. Yes (`YesButton`) saves the empty layout; No
// (`NoButton`), a tap beside the window and the back key leave the file as it is.
#include <functional>
#include <string>

#include "shell/PanelBase.h"

namespace eng {
class UILabel;
}

class ReplaceMapPopup : public PanelBase {
public:
    // --- set in the scene ---
    eng::Ref<eng::UIButton> yesButton;
    eng::Ref<eng::UIButton> noButton;
    eng::Ref<eng::UILabel> question;

    /// Opens the question for map `map`; `onYes` runs once if the designer answers Yes.
    void Ask(int map, std::function<void()> onYes);
    /// The question's text for map `map`, in the device language.
    static std::string Question(int map);
    bool IsOpen() const;

    /// Builds the popup (hidden) under `parent`, the interface root when null.
    static ReplaceMapPopup* Build(eng::Transform* parent = nullptr);

protected:
    void SetupPopup() override;

private:
    void OnClickYes();
    std::function<void()> onYes_;
};
