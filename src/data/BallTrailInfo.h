#pragma once
// Which ball skin draws which trail preset.
struct BallTrailInfo {
    int id = 0;
    int ballId = 0;       // SkinInfo id of a ball skin
    int colorPreset = 0;  // TrailPresetInfo id

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("ballId", ballId);
        v("colorPreset", colorPreset);
    }
    bool operator==(const BallTrailInfo&) const = default;
};
