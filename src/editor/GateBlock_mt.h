#pragma once
// The editor's gate: a gate that follows the pointer.
#include "objects/GateBlock.h"
#include "platform/ui/UIEventHandler.h"

class GateBlock_mt : public GateBlock, public eng::UIEventHandler {
public:
    /// Puts the editor's gate and its drag handle on a template root (the gate template's `add`).
    static GateBlock* Add(eng::GameObject* go);
    void OnDrag(eng::Vector2 delta) override;
};
