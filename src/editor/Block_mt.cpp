#include "editor/Block_mt.h"

#include "editor/EditorPointer.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

void Block_mt::SetBlockState() {
    // The play rule with no scene to count targets for (the editor runs none).
    BlockBase::SetBlockState();
    if (box) physicMaterial = box->material;
}

void Block_mt::OnDrag(eng::Vector2) {
    if (dragCollider) transform()->SetPosition(EditorPointer::World());
}
