#include "editor/GateBlock_mt.h"

#include "editor/EditorPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UICollider.h"

namespace {
constexpr eng::Vector2 kGateHandle{0.48f, 0.08f};
}

GateBlock* GateBlock_mt::Add(eng::GameObject* go) {
    go->AddComponent<eng::UICollider>()->size = kGateHandle;
    return go->AddComponent<GateBlock_mt>();
}

void GateBlock_mt::OnDrag(eng::Vector2) { transform()->SetPosition(EditorPointer::World()); }
