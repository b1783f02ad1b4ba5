/*
 * Passes the chosen object state to the running editor; without one, the choice is dropped.
 */
#include "editor/MapToolObjectState.h"

#include "editor/MapToolManager.h"

void MapToolObjectState::Pass(MAPTOOL_OBJECT_STATE value) {
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetObjectState(value);
}
