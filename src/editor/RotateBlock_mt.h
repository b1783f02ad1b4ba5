#pragma once
// The editor's rotate block: its hinged piece stands still (kinematic) while editing and moves
// under physics in TEST; a reset in SET also puts a motor-driven piece back. The container
// follows the pointer.
#include "objects/RotateBlock.h"
#include "platform/ui/UIEventHandler.h"

class RotateBlock_mt : public RotateBlock, public eng::UIEventHandler {
public:
    /// Puts the editor's rotate block on a template root (the rotate template's `add`).
    static RotateBlock* Add(eng::GameObject* go);
    void Update() override;
    void Clear() override;
    void OnDrag(eng::Vector2 delta) override;
};
