#pragma once
// The aim angle shown beside the knob while the player drags ("67.5°"), so the tenths the
// finer steps give are visible. It sits above the knob, where the finger that drags it does
// not hide it, kept whole on screen; it hides at the release.
#include <string>

#include "platform/core/Component.h"

namespace eng {
class GameObject;
class UILabel;
}  // namespace eng

class GameMainManager;

class AimReadout : public eng::Component {
public:
    /// Distance of the readout's centre above the knob's centre (reference px, before the
    /// control's drawing scale), and its distance from the screen's edge.
    static constexpr float kAboveKnob = 78;
    static constexpr float kEdge = 8;
    /// The pill's margin around its label.
    static constexpr float kPillPad = 8;

    // --- set in the scene ---
    eng::Ref<GameMainManager> manager;
    eng::Ref<eng::GameObject> panel;  // the readout's object (its pill and label)
    eng::Ref<eng::UILabel> label;

    void LateUpdate() override;

    /// An aim as the readout writes it: one decimal and the degree sign ("67.5°", "-0.1°").
    static std::string Text(float degrees);
    bool showing() const;

private:
    void Show(bool on);
};
