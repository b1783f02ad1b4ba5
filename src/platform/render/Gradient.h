#pragma once
// A colour over normalized time: colour keys (rgb) and alpha keys, evaluated separately, so the
// two lists may have different counts and times.
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }
    /// Two-key gradient from `a` to `b`, alpha included.
    static Gradient Linear(Color a, Color b);
    /// Sorts the keys by time; empty lists mean white / opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    /// Colour at `t` (clamped to 0..1); before the first key the first key holds, after the last
    /// the last. Fixed mode takes the first key at or after `t`.
    Color Evaluate(float t) const;
    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace eng
