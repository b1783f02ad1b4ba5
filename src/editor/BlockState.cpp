/*
 * Hands the chosen block kind to the editor, if one exists.
 */
#include "editor/BlockState.h"

#include "editor/MapToolManager.h"

void BlockState::Pass(BLOCK_STATE value) {
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetBlockState(value);
}
