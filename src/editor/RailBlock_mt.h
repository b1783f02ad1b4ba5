#pragma once
// The editor's rail block: in SET its piece waits still at the rail's middle; switching to TEST
// starts it. The container follows the pointer.
#include "objects/RailBlock.h"
#include "platform/ui/UIEventHandler.h"

class RailBlock_mt : public RailBlock, public eng::UIEventHandler {
public:
    /// Puts the editor's rail block on a template root (the rail template's `add`).
    static RailBlock* Add(eng::GameObject* go);
    void SetBlockState() override;
    void Clear() override;
    void OnDrag(eng::Vector2 delta) override;
};
