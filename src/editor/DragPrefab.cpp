#include "editor/DragPrefab.h"

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void DragPrefab::OnClone(eng::GameObject* original) {
    eng::UIDragDropItem::OnClone(original);
    transform()->localScale = {1, 1, 1};
    // The copy's preview is its own child of the same name.
    auto* item = original ? original->GetComponent<DragPrefab>() : nullptr;
    if (!item || !item->Block) return;
    if (!Block)
        for (eng::Transform* c : transform()->children())
            if (c->gameObject()->name == item->Block->name) Block = c->gameObject();
    if (!Block) return;
    // The copy looks and turns like the item it came from.
    Block->transform()->localRotation = item->Block->transform()->localRotation;
    auto* from = item->Block->GetComponent<eng::MeshRenderer>();
    auto* to = Block->GetComponent<eng::MeshRenderer>();
    if (from && to) to->material = from->material;
}

void DragPrefab::OnDragDropEnd() {
    eng::UIDragDropItem::OnDragDropEnd();
    MapToolManager* tool = MapToolManager::Instance;
    if (!tool) return;
    // The palette lives in the interface, the field in the main camera's view: the drop point
    // goes from one to the other through the screen.
    const eng::Vector2 screen = EditorPointer::ScreenOfInterface(gameObject());
    if (!EditorPointer::OverField(screen)) return;
    const eng::Quaternion rot = Block ? Block->transform()->rotation() : eng::Quaternion::identity();
    tool->MakeBlock(EditorPointer::WorldAt(screen), rot);
}
