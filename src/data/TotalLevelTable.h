#pragma once
// One playable level: its list entry joined to its layout (built at load, never read from a file).
#include "data/LevelInfo.h"
#include "data/MapTableInfo.h"

struct TotalLevelTable {
    LevelInfo info;
    MapTableInfo mapData;

    template <class V>
    void Fields(V& v) {
        v("info", info);
        v("mapData", mapData);
    }
};
