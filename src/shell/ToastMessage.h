#pragma once
// A short note in a rounded bubble ("Coming soon!"): it pops in, stays a moment and fades.
// Runs on unscaled time, so it also works while the game clock is stopped.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace eng {
class UILabel;
class UIPanel;
}  // namespace eng

class ToastMessage : public eng::Component {
public:
    static constexpr float kShowSeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.3f;

    // --- set in the scene ---
    eng::Ref<eng::UILabel> label;
    /// The bubble's panel; its alpha fades the whole toast.
    eng::Ref<eng::UIPanel> panel;

    /// Shows `text` (again from the start when already showing).
    void Show(const std::string& text);
    bool IsShowing() const;
    const std::string& text() const;

    void Start() override;

    /// Builds a hidden toast under `parent` (the interface root when null).
    static ToastMessage* Build(eng::Transform* parent = nullptr);

private:
    eng::Sequence Run();
    eng::SequenceHandle run_;
    bool showing_ = false;
};
