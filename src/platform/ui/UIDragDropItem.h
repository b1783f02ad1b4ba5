#pragma once
// An item the pointer can drag and drop. With cloneOnDrag the item stays and a copy, built
// from `clonePrefab`, is dragged instead (palettes); the copy is removed after the drop.
// While dragged the item follows the pointer with its collider off, so the release finds the
// surface below it; derived classes hear of each step through the virtual hooks.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Templates.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {

class UIDragDropItem : public Component, public UIEventHandler {
public:
    enum class Restriction { None, Horizontal, Vertical };

    Restriction restriction = Restriction::None;
    bool cloneOnDrag = false;
    /// The template the dragged copy is built from (cloneOnDrag).
    Prefab clonePrefab;
    /// Told of every drop: the item dropped (the copy when cloning) and the surface under it.
    std::function<void(UIDragDropItem* item, GameObject* surface)> onDropped;

    /// The item being dragged right now, if any.
    static UIDragDropItem* dragged();

    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

protected:
    /// On the copy, right after it was made from `original`.
    virtual void OnClone(GameObject* original) {}
    virtual void OnDragDropStart();
    /// Follows the pointer (within the restriction).
    virtual void OnDragDropMove(Vector2 screenPos);
    /// Released over `surface` (null: over nothing).
    virtual void OnDragDropRelease(GameObject* surface);
    /// After the release; the base removes a copy.
    virtual void OnDragDropEnd();

    bool isClone_ = false;

private:
    UIDragDropItem* MakeClone();
    Vector3 grabOffset_;
};

}  // namespace eng
