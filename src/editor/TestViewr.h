#pragma once
// A diagnostic display for the play scene: the shot flag and the aiming control's state, every
// frame.
#include "platform/core/Component.h"

namespace eng {
class UILabel;
}

class TestViewr : public eng::Component {
public:
    eng::Ref<eng::UILabel> ShotLabel;
    eng::Ref<eng::UILabel> DragStateLabel;

    void Update() override;
};
