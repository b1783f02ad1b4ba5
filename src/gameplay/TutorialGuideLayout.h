#pragma once
// The tutorial guide as the play scene places it: its arc centred on the aiming control's pivot
// on the first level (a bottom cannon), the hand starting on the control's knob, a ghost knob
// the hand carries along the arc, and the marker that floats above the basket.

namespace eng {
class Transform;
}

class ControllItem;
class TutorialGuide;

class TutorialGuideLayout {
public:
    /// Builds the guide under `hud` (the interface panel the control lives in).
    static TutorialGuide* Build(eng::Transform* hud, const ControllItem* controller);
};
