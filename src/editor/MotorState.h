#pragma once
// The editor's motor field: seconds per turn of new rotate blocks (0: no motor).
#include "platform/core/Component.h"

class MotorState : public eng::Component {
public:
    float MotorSpeed = 0;

    /// The field changed (the toolkit's current input).
    void ChangeVelocity();
};
