#pragma once
// One skin of the collection with its ownership. Members in this order form its stored text.
#include "data/Enums.h"

struct SkinData {
    int Id = 0;        // id in the skin table; -1, -2, -3 for the built-in ball, basket, cannon
    int Category = 0;  // 0 candy ball, 1 cookie ball, 2 basket, 3 cannon, 4 background
    int Index = 0;     // number inside the category (sprite, material, model); -1 for a default
    SKINSTATE State = SKINSTATE::Lock;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Category", Category);
        v("Index", Index);
        v("State", State);
    }
    bool operator==(const SkinData&) const = default;
};
