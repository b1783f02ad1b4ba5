#pragma once
// One decoration prop of a world, as its table lists it: an atlas sprite standing with the
// middle of its bottom edge at (x, y), w x h in world units. The play scene leaves out the ones
// a level's pieces or controls would touch; props never have a body.
#include <string>

struct WorldProp {
    std::string sprite;
    float x = 0, y = 0;  // bottom centre
    float w = 0.1f, h = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("x", x);
        v("y", y);
        v("w", w);
        v("h", h);
    }
    bool operator==(const WorldProp&) const = default;
};
