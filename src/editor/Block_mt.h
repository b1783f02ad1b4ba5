#pragma once
// The editor's plain block: takes its kind as a plain block does (physic material, tag, look)
// without counting targets, and follows the pointer when it has a drag handle.
#include "objects/BlockBase.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {
class UICollider;
}

class Block_mt : public BlockBase, public eng::UIEventHandler {
public:
    eng::Ref<eng::UICollider> dragCollider;

    void SetBlockState() override;
    void OnDrag(eng::Vector2 delta) override;
};
