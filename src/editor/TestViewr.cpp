/*
 * Copies two state texts from the game manager into their labels, skipping whichever object is
 * missing.
 */
#include "editor/TestViewr.h"

#include "gameplay/GameMainManager.h"
#include "platform/ui/UILabel.h"

void TestViewr::Update() {
    GameMainManager* gm = GameMainManager::Instance;
    if (!gm) return;
    if (ShotLabel) ShotLabel->text = gm->GetShotState();
    if (DragStateLabel) DragStateLabel->text = gm->GetControllState();
}
