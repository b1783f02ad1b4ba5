#pragma once
// The editor's gate: a gate that follows the pointer.
#include "objects/GateBlock.h"
#include "platform/ui/UIEventHandler.h"

class GateBlock_mt : public GateBlock, public eng::UIEventHandler {
public:
    void OnDrag(eng::Vector2 delta) override;
};
