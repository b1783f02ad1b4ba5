/*
 * Turns a levelcheck report into aims for a bot. Load keeps one report per level and sorts its
 * windows widest first; Aim relies on that order when it steps through them by attempt number. A
 * level that is unknown or has no window gets a wild aim, whatever kind was asked for. The random
 * draws use the caller's generator, so the sequence of aims depends on its state.
 */
#include "AimBook.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

// A near miss lands this far outside a window's edge (degrees).
constexpr float kNearMin = 0.4f, kNearMax = 2.5f;
// A share of the wild aims goes beyond the cannon's range: the game clamps them.
constexpr float kBeyondRangeShare = 0.1f;

float Uniform(std::mt19937& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

// Windows by width, widest first: the first clearing attempt uses the safest one.
std::vector<AimWindow> ByWidth(std::vector<AimWindow> w) {
    // Stable, so windows of equal width stay in the report's order and attempts visit them in the
    // same order on each load.
    std::stable_sort(w.begin(), w.end(),
                     [](const AimWindow& a, const AimWindow& b) { return a.to - a.from > b.to - b.from; });
    return w;
}

}  // namespace

const char* AimKindName(AimKind kind) {
    switch (kind) {
        case AimKind::Clear: return "clear";
        case AimKind::Near: return "near";
        default: return "wild";
    }
}

bool AimBook::Load(const std::string& text, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
        error = "not a levelcheck report (no \"levels\" list)";
        return false;
    }
    levels_.clear();
    for (const nlohmann::json& l : j["levels"]) {
        LevelReport r;
        if (!LevelFromJson(l.dump(), r, error)) return false;
        r.windows = ByWidth(r.windows);
        // If a level is listed twice, the later entry replaces the earlier one.
        levels_[r.level] = std::move(r);
    }
    if (levels_.empty()) {
        error = "the report lists no level";
        return false;
    }
    return true;
}

std::vector<int> AimBook::Levels() const {
    std::vector<int> out;
    for (const auto& [n, r] : levels_) out.push_back(n);
    return out;
}

const LevelReport* AimBook::Find(int level) const {
    auto it = levels_.find(level);
    return it == levels_.end() ? nullptr : &it->second;
}

bool AimBook::Moving(int level) const {
    const LevelReport* r = Find(level);
    return r && r->moving;
}

float AimBook::Aim(int level, AimKind kind, int attempt, std::mt19937& rng) const {
    const LevelReport* r = Find(level);
    const AimRange range = AngleSweep::RangeOf(static_cast<CANNON_DIRECTION>(r ? r->dir : 0));
    // Past the wild branch `r` is not null and has at least one window; the modulo and the `size()
    // - 1` below depend on that.
    if (!r || r->windows.empty()) kind = AimKind::Wild;
    if (kind == AimKind::Wild) {
        if (Uniform(rng, 0, 1) < kBeyondRangeShare) return Uniform(rng, -180.0f, 180.0f);
        return AngleSweep::ToSetAngle(Uniform(rng, range.from, range.to));
    }
    const std::vector<AimWindow>& w = r->windows;
    if (kind == AimKind::Clear) {
        // With three windows, attempts 0 to 2 take the middle of each in turn, and attempt 3
        // returns to the widest with a random point. For a window from 10 to 14 degrees the middle
        // is 12, and later points lie between 11 and 13.
        const AimWindow& win = w[static_cast<std::size_t>(attempt) % w.size()];
        // The middle first; later attempts spread over the inner half of the window.
        if (attempt < static_cast<int>(w.size())) return (win.from + win.to) * 0.5f;
        const float quarter = (win.to - win.from) * 0.25f;
        return Uniform(rng, win.from + quarter, win.to - quarter);
    }
    const AimWindow& win = w[std::uniform_int_distribution<std::size_t>(0, w.size() - 1)(rng)];
    // Either side is equally likely: with an offset of 1, a window from 10 to 14 gives 9 or 15.
    const float off = Uniform(rng, kNearMin, kNearMax);
    return Uniform(rng, 0, 1) < 0.5f ? win.from - off : win.to + off;
}
