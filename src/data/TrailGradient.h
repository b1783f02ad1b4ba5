#pragma once
// A colour gradient along a trail: colour keys and alpha keys, each at a time from 0 to 1,
// blended linearly between keys. Plain data, so a trail renderer can copy the keys.
#include <utility>
#include <vector>

#include "platform/core/Math.h"

struct GradientColorKey {
    eng::Color color;  // alpha of the colour is ignored: alpha keys carry opacity
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class TrailGradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        colorKeys = std::move(colors);
        alphaKeys = std::move(alphas);
    }
    /// Colour at `t` (clamped to 0..1): before the first key its value, after the last key
    /// its value, linear between. No colour keys reads as white, no alpha keys as opaque.
    eng::Color Evaluate(float t) const;
    bool operator==(const TrailGradient&) const = default;
};
