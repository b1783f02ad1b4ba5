/*
 * Parses field text strictly, so half-typed or malformed input gives no value instead of a wrong
 * one.
 */
#include "editor/OptionPanel.h"

#include <charconv>
#include <cmath>

std::optional<float> ParseFieldFloat(std::string_view text) {
    if (text.empty() || text == "-") return std::nullopt;
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "1.5x" fails; from_chars also accepts "inf" and "nan",
    // which isfinite rejects.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> ParseFieldInt(std::string_view text) {
    if (text.empty() || text == "-") return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}
