// The GIF share service's side of the title scene.
#include "frontend/ShareReward.h"
#include "frontend/TitleManager.h"

// The title asks at every start; the service keeps one reward handler for the whole run (one
// per owner), so a share pays 200 gold once however often the title was visited. The handler
// needs no title instance: the one that asked may be gone when the share completes.
void TitleManager::InitShareService() { ShareReward::Init(); }
