#pragma once
// Saved progress of one level. Members in this order form its stored text.
#include <vector>

#include "data/Enums.h"

struct ClearData {
    int level = 0;  // 0-based index; equals the record's list position
    StageState state = StageState::Open;
    bool bSelect = false;                   // the level is the current selection
    bool bReward = false;                   // its first-clear reward was handed out
    int shotCount = 0;                      // fewest shots of a recorded clear; 0 = none
    int crashCount = 0;                     // most targets hit in a clear
    int totalCount = 0;                     // carried, never changed
    int clearBonus = 0;                     // gold paid so far as clear bonus
    int starBonus = 0;                      // gold paid so far as star bonus
    int cookieBonus = 0;                    // gold paid so far as cookie bonus
    std::vector<COOKIE_STATE> cookieState;  // per cookie of the map, in map order

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("state", state);
        v("bSelect", bSelect);
        v("bReward", bReward);
        v("shotCount", shotCount);
        v("crashCount", crashCount);
        v("totalCount", totalCount);
        v("clearBonus", clearBonus);
        v("starBonus", starBonus);
        v("cookieBonus", cookieBonus);
        v("cookieState", cookieState);
    }
};
