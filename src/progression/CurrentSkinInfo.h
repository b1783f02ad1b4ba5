#pragma once
// The equipped ball, basket and cannon (stored under "CurrSkin").
#include "progression/SkinData.h"

struct CurrentSkinInfo {
    SkinData BallSkin;    // category 0 or 1
    SkinData BasketSkin;  // category 2
    SkinData CannonSkin;  // category 3

    template <class V>
    void Fields(V& v) {
        v("BallSkin", BallSkin);
        v("BasketSkin", BasketSkin);
        v("CannonSkin", CannonSkin);
    }
    bool operator==(const CurrentSkinInfo&) const = default;
};
