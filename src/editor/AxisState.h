#pragma once
// The editor's option panel for the hinge of new rotate blocks.
#include "data/Enums.h"
#include "editor/OptionPanel.h"

class AxisState : public OptionPanel<ROTATE_AXIS> {
protected:
    void Pass(ROTATE_AXIS value) override;
};
