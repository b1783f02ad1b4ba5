#pragma once
// What one clear paid: the bonuses that went to the level's record and to the gold, and the
// skin progress of a level's first clear. Worked out and stored together at the clear; the
// popups after it only show it. Kept in memory only: the level's record holds what was paid.
struct ClearReward {
    int level = -1;  // the level whose clear this was; -1 before the first clear of the run
    int clearBonus = 0, starBonus = 0, cookieBonus = 0, total = 0;
    bool skinProgress = false;                  // a first clear moved the skin progress
    int progressBefore = 0, progressAfter = 0;  // percent stored before and after it
};
