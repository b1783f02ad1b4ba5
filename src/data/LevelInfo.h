#pragma once
// One entry of the level list: level number to layout key.
struct LevelInfo {
    int Map_id = 0;  // level number, from 0 without gaps
    int Stage = 0;   // key of the layout this level plays
    int ClearPoint = 0;
    int ClearBonus = 0;

    template <class V>
    void Fields(V& v) {
        v("Map_id", Map_id);
        v("Stage", Stage);
        v("ClearPoint", ClearPoint);
        v("ClearBonus", ClearBonus);
    }
    bool operator==(const LevelInfo&) const = default;
};
