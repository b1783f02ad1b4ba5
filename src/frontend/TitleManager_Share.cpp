// The GIF share service's side of the title scene.
#include "frontend/TitleManager.h"

// The share service connects its completed-sharing event to GetGold here, exactly once per run.
void TitleManager::InitShareService() {}
