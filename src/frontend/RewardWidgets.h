#pragma once
// What the reward popups (fortune cookies, skin progress) add to the shell's builders: their
// pill with the icon at its left end, their particle bursts drawn in the popup's panel order, and
// their shade. Sizes in reference pixels.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class ParticleSystem;
class Transform;
class UIEventListener;
}  // namespace eng

class RewardWidgets {
public:
    /// A label's height over its font size (UiFactory::TextBox).
    static constexpr int kLabelPad = 10;

    /// A fat pill button with an optional icon at its left end and the caption beside it.
    static eng::UIEventListener* Pill(const std::string& name, eng::Transform* parent, const std::string& face,
                                      eng::Vector3 pos, int w, int h, const std::string& icon,
                                      const std::string& caption, int depth);
    /// A one-shot particle burst of `sprite`, drawn at `depth` of the enclosing panel. Sizes and
    /// speeds in reference pixels (per second).
    static eng::ParticleSystem* Burst(const std::string& name, eng::Transform* parent, const std::string& sprite,
                                      eng::Color color, float sizePx, float speedPx, float lifetime, int count,
                                      int depth);
    /// The framed window (depth 1) with its ribbon (2) and white title (3).
    static void Window(eng::Transform* parent, const std::string& frame, int w, int h, const std::string& title);
    /// The violet shade behind a reward popup or its reveal, `alpha` opaque.
    static eng::Color Dim(float alpha) { return {0.12f, 0.06f, 0.22f, alpha}; }
};
