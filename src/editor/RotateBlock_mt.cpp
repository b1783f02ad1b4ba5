#include "editor/RotateBlock_mt.h"

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

RotateBlock* RotateBlock_mt::Add(eng::GameObject* go) { return go->AddComponent<RotateBlock_mt>(); }

namespace {
bool InSet() {
    MapToolManager* tool = MapToolManager::Instance;
    return tool && tool->toolState == TOOL_STATE::SET;
}
}  // namespace

void RotateBlock_mt::Update() {
    if (blockObject) blockObject->EnableKinemetic(InSet());
}

void RotateBlock_mt::Clear() {
    RotateBlock::Clear();
    if (InSet() && MotorSpeed != 0 && blockObject) blockObject->StopBlock();
}

void RotateBlock_mt::OnDrag(eng::Vector2) { transform()->SetPosition(EditorPointer::World()); }
