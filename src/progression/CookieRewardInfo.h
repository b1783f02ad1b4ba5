#pragma once
// Content of one fortune cookie of the reward popup (never stored).
#include "data/Enums.h"

struct CookieRewardInfo {
    COOKIE_REWARD_ITEMS item = COOKIE_REWARD_ITEMS::NONE;
    int reward = 0;  // the skin's index for SKIN, the gold amount for GOLD

    template <class V>
    void Fields(V& v) {
        v("item", item);
        v("reward", reward);
    }
};
