/*
 * Turns a trail's keys into one colour: RGB and opacity go through the same blend separately, each
 * with its own key list and fallback, and are joined at the end. The key lists are copied and
 * sorted on every call, so the gradient itself stays unchanged.
 */
#include "data/TrailGradient.h"

#include <algorithm>

namespace {

// Keys may come in any order in a data file; blend between them sorted by time.
template <class Key, class Value, class Get>
Value Blend(std::vector<Key> keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    // Stable, so two keys at the same time keep their listed order and form a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25, a quarter of the way.
            float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            Value a = get(keys[i - 1]), b = get(keys[i]);
            return a + (b - a) * f;
        }
    }
    return get(keys.back());
}

struct Rgb {
    float r, g, b;
    Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

eng::Color TrailGradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    Rgb c = Blend(colorKeys, t, Rgb{1, 1, 1},
                  [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
    float a = Blend(alphaKeys, t, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {c.r, c.g, c.b, a};
}
