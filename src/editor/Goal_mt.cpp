#include "editor/Goal_mt.h"

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "objects/GoalItem.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

void Goal_mt::LayOut() {
    GoalItem::LayOut(bottom.get(), left.get(), right.get(), GoalTrigger.get(), quad.get(), sizeWidth, sizeHeight, 0);
}

void Goal_mt::Update() { LayOut(); }

void Goal_mt::SetGoalItem(eng::Vector3 world, float witdh, float height) {
    transform()->SetPosition(world);
    sizeWidth = witdh;
    sizeHeight = height;
    // Lays out at once, so the new size doesn't wait for the next Update.
    LayOut();
}

void Goal_mt::SetPosition(eng::Vector3 world) { transform()->SetPosition(world); }

void Goal_mt::OnDrag(eng::Vector2) {
    if (eng::SceneManager::ActiveSceneName() != MapToolManager::kSceneName) return;
    SetPosition(EditorPointer::World());
}
