#pragma once
// A diagnostic display for the play scene: the shot flag and the aiming control's state, every
// frame.
#include "platform/core/Component.h"

namespace eng {
class UILabel;
}

class TestViewr : public eng::Component {
public:
    eng::UILabel* ShotLabel = nullptr;
    eng::UILabel* DragStateLabel = nullptr;

    void Update() override;
};
