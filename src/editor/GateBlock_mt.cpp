/*
 * Drags put the gate at the pointer itself, ignoring the delta.
 */
#include "editor/GateBlock_mt.h"

#include "editor/EditorPointer.h"
#include "platform/core/GameObject.h"

void GateBlock_mt::OnDrag(eng::Vector2) { transform()->SetPosition(EditorPointer::World()); }
