/*
 * Finds the aim windows that clear a level by calling the given shoot function on a grid of
 * angles. Run plays evenly spaced coarse angles first, then fills in the fine angles around those
 * that cleared, storing each result by grid index in an ordered map. One walk over that map in
 * rising order joins neighbouring clears into windows. Sweep degrees may pass 180, so angles are
 * converted just before a shot, and AsSetAngles converts finished windows.
 */
#include "AngleSweep.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gameplay/AimRules.h"

AimRange AngleSweep::RangeOf(CANNON_DIRECTION dir) {
    const AimRules::Range r = AimRules::AimRange(dir);
    return {r.from, r.to};
}

float AngleSweep::ToSetAngle(float a) { return a > 180.0f ? a - 360.0f : a; }

SweepResult AngleSweep::Run(AimRange range, float step, float coarse, const Shoot& shoot) {
    SweepResult r;
    // Whole fine steps only, so every angle is from + k * step exactly.
    const int last = static_cast<int>(std::floor((range.to - range.from) / step + 1e-3f));
    // With step 0.1 and coarse 0.5 the stride is 5. The floor of 1 keeps the coarse loop
    // advancing.
    const int stride = std::max(1, static_cast<int>(std::lround(coarse / step)));
    std::map<int, ShotResult> played;
    auto angleOf = [&](int k) { return range.from + static_cast<float>(k) * step; };
    // Each index is shot once and then answered from the map, so shots counts distinct angles. Map
    // references survive later insertions, so a returned result stays valid.
    auto play = [&](int k) -> const ShotResult& {
        auto it = played.find(k);
        if (it != played.end()) return it->second;
        ++r.shots;
        ShotResult s = shoot(ToSetAngle(angleOf(k)));
        r.maxCookies = std::max(r.maxCookies, s.cookies);
        return played.emplace(k, s).first->second;
    };

    std::vector<int> coarseIndex;
    for (int k = 0; k <= last; k += stride) coarseIndex.push_back(k);
    if (coarseIndex.back() != last) coarseIndex.push_back(last);
    std::vector<int> hits;
    for (int k : coarseIndex) {
        const ShotResult& s = play(k);
        ++r.coarseShots;
        if (s.end == ShotEnd::GameOver) ++r.coarseGameOver;
        if (s.end == ShotEnd::Clear) hits.push_back(k);
    }
    // Every fine angle between a clearing coarse angle and its coarse neighbours: a window's
    // edge then always lies between two played angles.
    for (int k : hits)
        for (int j = std::max(0, k - stride + 1); j <= std::min(last, k + stride - 1); ++j) play(j);

    AimWindow* open = nullptr;
    int prev = -2;
    for (const auto& [k, s] : played) {
        if (s.end != ShotEnd::Clear) {
            open = nullptr;
            continue;
        }
        // A window at indices 8 to 12 with step 0.1 from 0 runs 0.8 to 1.2, and its width is 0.5.
        if (!open || k != prev + 1) {
            r.windows.push_back({angleOf(k), angleOf(k), s.targets});
            // Adding a window may move the vector's storage, so the pointer is taken again after
            // each addition.
            open = &r.windows.back();
        } else {
            open->to = angleOf(k);
            open->maxTargets = std::max(open->maxTargets, s.targets);
        }
        prev = k;
        r.maxTargets = std::max(r.maxTargets, s.targets);
        r.maxPoints = std::max(r.maxPoints, s.points);
    }
    for (const AimWindow& w : r.windows) r.widthDegrees += w.width(step);
    return r;
}

std::vector<AimWindow> AngleSweep::AsSetAngles(const std::vector<AimWindow>& windows) {
    std::vector<AimWindow> out;
    for (AimWindow w : windows) {
        if (w.to <= 180.0f || w.from > 180.0f) {
            out.push_back({ToSetAngle(w.from), ToSetAngle(w.to), w.maxTargets});
        } else {
            // A window 170 to 190 becomes 170 to 180 and -180 to -170.
            out.push_back({w.from, 180.0f, w.maxTargets});
            out.push_back({-180.0f, w.to - 360.0f, w.maxTargets});
        }
    }
    return out;
}
