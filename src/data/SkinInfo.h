#pragma once
// One collectable skin.
struct SkinInfo {
    int id = 0;     // from 0 without gaps
    int item = 0;   // category: 0 candy ball, 1 cookie ball, 2 basket, 3 cannon, 4 background
    int index = 0;  // number inside its category: picks sprite, material or model

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("item", item);
        v("index", index);
    }
    bool operator==(const SkinInfo&) const = default;
};
