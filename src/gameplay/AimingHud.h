#pragma once
// The head-up pieces that follow the phase of play: the shots-left counter and the "Drag to
// aim!" hint show while the player aims and hide from the shot to the next aim and at the end
// of a level; the give-up button pulses once the ball has left the field for good (below the
// floor line, or past a side with nothing beyond it), so nobody waits out the flight limit
// staring at an empty field.
#include "platform/core/Component.h"

namespace eng {
class GameObject;
class UILabel;
}  // namespace eng

class GameMainManager;

class AimingHud : public eng::Component {
public:
    /// Pulses a second, and how far the button grows at the peak.
    static constexpr float kPulseSeconds = 0.6f;
    static constexpr float kPulseGrow = 0.14f;

    // --- set in the scene ---
    eng::Ref<GameMainManager> manager;
    eng::Ref<eng::GameObject> shotsLeft;    // the counter's object
    eng::Ref<eng::UILabel> shotsLeftLabel;  // its number

    void LateUpdate() override;

    /// True while the give-up button pulses.
    bool pulsing() const { return pulsing_; }
    /// The player may aim now (no shot under way, level not over).
    static bool Aiming(const GameMainManager& gm);
    /// The ball is out of the field and cannot come back.
    static bool BallGone(const GameMainManager& gm);

private:
    void Pulse(bool on);
    bool pulsing_ = false;
    float pulseTime_ = 0;
};
