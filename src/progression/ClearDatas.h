#pragma once
// Saved progress of every level, in level order (stored under "ClearData").
#include <vector>

#include "progression/ClearData.h"

struct ClearDatas {
    std::vector<ClearData> clearDatas;

    template <class V>
    void Fields(V& v) {
        v("clearDatas", clearDatas);
    }
};
