#pragma once
// One item of the editor's block palette. Dragging it drags a copy; dropping the copy over
// the play field places a block there, turned like the item's preview block, by the editor's
// current object kind. A drop outside the field places nothing.
#include "platform/ui/UIDragDropItem.h"

class DragPrefab : public eng::UIDragDropItem {
public:
    /// The item's preview block (its rotation is the new block's).
    eng::Ref<eng::GameObject> Block;

protected:
    void OnClone(eng::GameObject* original) override;
    void OnDragDropEnd() override;
};
