#pragma once
// One world: a run of consecutive levels sharing a name, a scenery strip over the player's
// background, decoration props and a tint for the plain blocks. A level's world comes from its
// number alone (first <= level < first + levels); the level files know nothing of worlds.
#include <string>
#include <vector>

#include "data/WorldProp.h"

struct WorldInfo {
    int id = 0;        // 0, 1, 2 ... without gaps, in level order
    int first = 0;     // number of the world's first level
    int levels = 12;   // how many levels the world holds when they all exist
    std::string name;  // English
    std::string nameKo;
    std::string scenery;  // texture drawn over the background, under the field
    std::string badge;    // sprite of the world's badge (lobby, card)
    std::string color;    // "#RRGGBB": the world's banner and card
    std::string tint;     // "#RRGGBB": multiplies the plain blocks' look
    std::vector<WorldProp> props;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("first", first);
        v("levels", levels);
        v("name", name);
        v("nameKo", nameKo);
        v("scenery", scenery);
        v("badge", badge);
        v("color", color);
        v("tint", tint);
        v("props", props);
    }
    bool operator==(const WorldInfo&) const = default;
};
