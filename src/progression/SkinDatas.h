#pragma once
// The whole skin collection (stored under "SkinData"), in the collection's order.
#include <vector>

#include "progression/SkinData.h"

struct SkinDatas {
    std::vector<SkinData> skinDatas;

    template <class V>
    void Fields(V& v) {
        v("skinDatas", skinDatas);
    }
};
