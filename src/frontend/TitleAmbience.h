#pragma once
// The title's ambient motion: the candy balls bob and the Play button pulses while a player is
// around, and everything settles at its rest pose once nobody has touched the game for a
// while, so a title left alone draws nothing and the window sleeps. Any input wakes it. With the
// player's "Reduce motion" on, everything stands at its rest pose and no input wakes it.
#include <vector>

#include "platform/core/Component.h"
#include "shell/InputWatch.h"

namespace eng {
class Animation;
class UITweener;
}  // namespace eng

class TitleAmbience : public eng::Component {
public:
    /// Seconds without input before the motions start to settle; each then finishes its
    /// current cycle, so they come to rest one by one within one cycle (under 3 s).
    static constexpr double kRestSeconds = 8.0;

    // --- set in the scene ---
    /// Looping bob animations; each rests at its clip's first pose.
    std::vector<eng::Animation*> loops;
    /// A ping-pong pulse; it rests at its `from` value.
    eng::Ref<eng::UITweener> pulse;

    /// True once every motion has come to rest.
    bool resting() const;
    /// Starts every resting motion again and restarts the countdown to rest.
    void Wake();

    void Start() override;
    void Update() override;

private:
    void BeginSettling();
    /// Every motion at its rest pose at once.
    void RestNow();
    /// Stops each motion as it reaches its rest pose.
    void SettleStep();

    InputWatch input_;
    bool settling_ = false;
    std::vector<int> cycleAtSettle_;  // per loop: the cycle it was in when settling began
};
