#pragma once
// The play scene's aiming help as it is built: the angle readout beside the knob, the one-time
// fine-aim hint above the control and the keyboard help card, all in the head-up panel and
// hidden until they are wanted.

namespace eng {
class Transform;
}

class GameMainManager;

class AimHelpLayout {
public:
    /// Depths in the head-up panel: above the field's pieces and the score pop-ups.
    static constexpr int kReadoutDepth = 80, kHintDepth = 84, kCardDepth = 200;

    /// Builds the three under `hud` (the interface panel the control lives in).
    static void Build(eng::Transform* hud, GameMainManager* gm);
};
