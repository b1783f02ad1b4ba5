#pragma once
// The editor's option panel for what a palette drop makes.
#include "data/Enums.h"
#include "editor/OptionPanel.h"

class MapToolObjectState : public OptionPanel<MAPTOOL_OBJECT_STATE> {
protected:
    void Pass(MAPTOOL_OBJECT_STATE value) override;
};
