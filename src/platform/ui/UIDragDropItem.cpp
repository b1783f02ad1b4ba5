/*
 * Lets an object, or a copy of it, be dragged with the pointer and dropped on whatever lies below.
 * OnDragStart picks the item and records where it was grabbed, OnDrag moves it, and OnDragEnd
 * finds the surface, releases the item, reports the drop and cleans up. The item held is stored
 * once per context, and moves and drag ends on other items are ignored.
 */
#include "platform/ui/UIDragDropItem.h"
#include "platform/core/Context.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace eng {
namespace {
struct DraggedSlot {
    Ref<UIDragDropItem> value;
};
Ref<UIDragDropItem>& Dragged() { return Context::Current().Get<DraggedSlot>().value; }

Camera* CameraOf(const GameObject* go) {
    int layer = (go->layer == kInterfaceLayer || UIRoot::IsUnderRoot(go->transform())) ? kInterfaceLayer : go->layer;
    Camera* best = nullptr;
    for (Camera* c : Camera::all())
        if (c->Sees(layer)) best = c;
    return best;
}

Vector3 PointerWorld(const GameObject* go, Vector2 screen) {
    Camera* cam = CameraOf(go);
    // Without a camera this is the object's own position, which makes the grab offset zero and
    // leaves the item where it is.
    if (!cam) return go->transform()->position();
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Keeps the object's own z, so dragging moves it within its plane.
    w.z = go->transform()->position().z;
    return w;
}

void SetCollider(GameObject* go, bool on) {
    if (auto* c = go->GetComponent<UICollider>()) c->SetEnabled(on);
}
}  // namespace

UIDragDropItem* UIDragDropItem::dragged() { return Dragged().get(); }

UIDragDropItem* UIDragDropItem::MakeClone() {
    if (!clonePrefab) {
        Log::Once(LogLevel::Error, "dragclone:" + gameObject()->name,
                  "Drag item '" + gameObject()->name + "' clones on drag but has no template to clone");
        return nullptr;
    }
    GameObject* copy = clonePrefab.Instantiate(transform()->parent());
    if (!copy) return nullptr;
    copy->transform()->localPosition = transform()->localPosition;
    copy->transform()->localRotation = transform()->localRotation;
    copy->transform()->localScale = transform()->localScale;
    // The layer decides which camera turns pointer positions into world positions, so the copy
    // needs the same one.
    copy->layer = gameObject()->layer;
    UIPanel::BumpGeneration();
    auto* item = copy->GetComponent<UIDragDropItem>();
    if (!item) {
        Log::Once(LogLevel::Error, "dragclone-item:" + clonePrefab.name,
                  "Template '" + clonePrefab.name + "' has no drag item to drag");
        GameObject::Destroy(copy);
        return nullptr;
    }
    // The copy must not clone again when its own drag starts, and isClone_ marks it for removal at
    // the end of the drag.
    item->cloneOnDrag = false;
    item->isClone_ = true;
    item->onDropped = onDropped;
    item->OnClone(gameObject());
    return item;
}

void UIDragDropItem::OnDragStart() {
    if (!isActiveAndEnabled() || !UICamera::currentTouch) return;
    UIDragDropItem* item = this;
    if (cloneOnDrag) {
        item = MakeClone();
        if (!item) return;
        // The copy takes over the rest of this press: its drags, release and drop.
        UICamera::currentTouch->pressed = item->gameObject();
    }
    // Held where the press began, so the item keeps its place under the finger.
    Vector2 pressedAt = UICamera::currentTouch->pos - UICamera::currentTouch->totalDelta;
    // If a pixel were one unit, an item at x 95 pressed at 100 would get an offset of -5. With the
    // pointer now at 110, the first move puts it at 105.
    item->grabOffset_ = item->transform()->position() - PointerWorld(item->gameObject(), pressedAt);
    item->OnDragDropStart();
}

void UIDragDropItem::OnDrag(Vector2) {
    if (Dragged().get() == this && UICamera::currentTouch) OnDragDropMove(UICamera::currentTouch->pos);
}

void UIDragDropItem::OnDragEnd() {
    if (Dragged().get() != this) return;
    // Cast while the item's collider is still off, otherwise the item could be found as its own
    // drop surface. OnDragDropRelease turns the collider on again, so it has to come after.
    GameObject* surface = UICamera::currentTouch ? UICamera::Raycast(UICamera::currentTouch->pos) : nullptr;
    OnDragDropRelease(surface);
    if (onDropped) onDropped(this, surface);
    // Runs last because it destroys a clone, which onDropped still receives as an argument.
    OnDragDropEnd();
}

void UIDragDropItem::OnDragDropStart() {
    Dragged() = this;
    // With the collider off, raycasts during the drag find what lies beneath the item.
    SetCollider(gameObject(), false);
    if (UICamera::currentTouch) OnDragDropMove(UICamera::currentTouch->pos);
}

void UIDragDropItem::OnDragDropMove(Vector2 screenPos) {
    Vector3 target = PointerWorld(gameObject(), screenPos) + grabOffset_;
    Vector3 now = transform()->position();
    if (restriction == Restriction::Horizontal) target.y = now.y;
    if (restriction == Restriction::Vertical) target.x = now.x;
    transform()->SetPosition(target);
}

void UIDragDropItem::OnDragDropRelease(GameObject*) {
    Dragged().reset();
    SetCollider(gameObject(), true);
}

void UIDragDropItem::OnDragDropEnd() {
    if (isClone_) GameObject::Destroy(gameObject());
}

}  // namespace eng
