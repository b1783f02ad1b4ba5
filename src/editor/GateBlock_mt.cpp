#include "editor/GateBlock_mt.h"

#include "editor/EditorPointer.h"
#include "platform/core/Transform.h"

void GateBlock_mt::OnDrag(eng::Vector2) { transform()->SetPosition(EditorPointer::World()); }
