#pragma once
// The editor's option panel for the kind of new plain blocks and rail pieces.
#include "data/Enums.h"
#include "editor/OptionPanel.h"

class BlockState : public OptionPanel<BLOCK_STATE> {
protected:
    void Pass(BLOCK_STATE value) override;
};
