/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately through one shared
 * template. SampleKeys relies on the time order that SetKeys establishes, and Evaluate clamps t
 * before joining the two results.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace eng {
namespace {

// Value of sorted keys at t: Blend interpolates between neighbours, Fixed takes the first key
// at or after t. `get` reads a key's value.
template <class Key, class V, class Get>
V SampleKeys(const std::vector<Key>& keys, float t, GradientMode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        // Keys less than about 1e-6 apart act as a step and give the later value, which avoids
        // dividing by almost zero. With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25.
        float f = span > 1e-6f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}

// Supplies the arithmetic SampleKeys needs for blending, without an alpha part.
struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Gradient Gradient::Linear(Color a, Color b) { return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    // Stable, so keys sharing a time keep their given order: of two keys at 0.5, the first holds
    // at exactly 0.5 and the second takes over just after it.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Rgb rgb = SampleKeys(colorKeys_, t, mode, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    float a = SampleKeys(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace eng
