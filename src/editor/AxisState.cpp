/*
 * Hands the chosen hinge axis to the editor, if one exists.
 */
#include "editor/AxisState.h"

#include "editor/MapToolManager.h"

void AxisState::Pass(ROTATE_AXIS value) {
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetAxisState(value);
}
