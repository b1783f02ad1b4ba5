#include "editor/RailBlock_mt.h"

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

RailBlock* RailBlock_mt::Add(eng::GameObject* go) { return go->AddComponent<RailBlock_mt>(); }

void RailBlock_mt::SetBlockState() { bMove = true; }

void RailBlock_mt::Clear() {
    RailBlock::Clear();
    MapToolManager* tool = MapToolManager::Instance;
    if (!tool || tool->toolState != TOOL_STATE::SET) return;
    bMove = false;
    if (block) block->transform()->localPosition = eng::Vector3{};
    bForward = true;
    if (block) block->Clear();
}

void RailBlock_mt::OnDrag(eng::Vector2) { transform()->SetPosition(EditorPointer::World()); }
