#pragma once
// The game's side of the GIF share service: starting it, the 200-gold reward for a completed
// share, and the `share` block of the state snapshot. The reward handler is connected once for
// the whole run (the title screen asks at every start; later asks change nothing), so one
// share pays once however often the title was visited.
#include <string>

class ShareReward {
public:
    /// Starts the service and connects the reward handler and the state block; idempotent.
    static void Init();
    /// The reward: 200 gold (TitleManager::kShareGold), stored at once; then the play scene's
    /// gold reward, if it runs. It needs no title screen, so a share made later in the run pays.
    static void GetGold();
};
