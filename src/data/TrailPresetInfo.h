#pragma once
// A trail colour preset as stored: parallel lists of colour keys and alpha keys.
#include <string>
#include <vector>

struct TrailPresetInfo {
    int id = 0;
    std::vector<std::string> color;  // "#RRGGBB" or "#RRGGBBAA"
    std::vector<float> colorTime;    // 0..1 along the trail, one per colour
    std::vector<float> alpha;        // 0..1
    std::vector<float> alphaTime;    // 0..1, one per alpha

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("color", color);
        v("colorTime", colorTime);
        v("alpha", alpha);
        v("alphaTime", alphaTime);
    }
    bool operator==(const TrailPresetInfo&) const = default;
};
