#pragma once
// The game's side of the GIF share service: starting it, the 200-gold reward for the first
// completed share of a level, and the `share` block of the state snapshot. The reward handler
// is connected once for the whole run (the title screen asks at every start; later asks change
// nothing), so one share pays once however often the title was visited; a later share of a
// level already rewarded saves its picture and pays nothing.
#include <string>

class ShareReward {
public:
    /// Starts the service and connects the reward handler and the state block; idempotent.
    static void Init();
    /// The share about to start is of `level` (0-based); its completion is rewarded for it.
    static void BeginShare(int level);
    /// The share about to start pays nothing (a replay's picture).
    static void BeginUnrewardedShare();
    /// The reward: 200 gold (TitleManager::kShareGold) for the first share of the level shared,
    /// stored at once; then the play scene's gold reward, if it runs. It needs no title screen,
    /// so a share made later in the run pays. A level rewarded before pays nothing and the
    /// share popup says so.
    static void GetGold();
};
