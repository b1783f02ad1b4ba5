#include "PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The search grid of the best aim: much finer than any sweep step.
constexpr double kAimGrid = 0.01;

double Normal(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

struct Span {
    double lo, hi;
};

// The aims that clear as intervals; a window at an end of the range reaches past it, since
// every aim beyond the end shoots along it.
std::vector<Span> SpansOf(const std::vector<AimWindow>& windows, float step, AimRange range) {
    const double inf = std::numeric_limits<double>::infinity(), half = step / 2.0;
    std::vector<Span> spans;
    for (const AimWindow& w : windows) {
        Span s{w.from - half, w.to + half};
        if (w.from <= range.from + half) s.lo = -inf;
        if (w.to >= range.to - step - 1e-3) s.hi = inf;
        spans.push_back(s);
    }
    return spans;
}

double Chance(const std::vector<Span>& spans, double aim, double sigma) {
    double p = 0;
    for (const Span& s : spans) p += Normal((s.hi - aim) / sigma) - Normal((s.lo - aim) / sigma);
    return std::clamp(p, 0.0, 1.0);
}

}  // namespace

const AimOdds* PlayerFigures::For(float sigma) const {
    for (const AimOdds& o : odds)
        if (std::fabs(o.sigma - sigma) < 1e-4f) return &o;
    return nullptr;
}

double PlayerModel::ShotChance(const std::vector<AimWindow>& windows, float step, AimRange range, double aim,
                               double sigma) {
    return Chance(SpansOf(windows, step, range), aim, sigma);
}

double PlayerModel::BestAim(const std::vector<AimWindow>& windows, float step, AimRange range, double sigma) {
    const std::vector<Span> spans = SpansOf(windows, step, range);
    double best = range.from, bestChance = -1;
    // The best aim lies within a few errors of some window: search there on a fine grid.
    for (const AimWindow& w : windows) {
        const double from = std::max<double>(range.from, w.from - 4 * sigma);
        const double to = std::min<double>(range.to, w.to + 4 * sigma);
        const int n = static_cast<int>(std::ceil((to - from) / kAimGrid));
        for (int i = 0; i <= n; ++i) {
            const double aim = std::min(to, from + i * kAimGrid);
            const double p = Chance(spans, aim, sigma);
            if (p > bestChance + 1e-12) best = aim, bestChance = p;
        }
    }
    return best;
}

PlayerFigures PlayerModel::Of(const std::vector<AimWindow>& windows, float step, AimRange range) {
    PlayerFigures f;
    const AimWindow* firstWay = nullptr;  // the windows are in increasing order
    for (const AimWindow& w : windows) {
        f.widest = std::max(f.widest, w.width(step));
        if (w.width(step) < kWayDegrees - 1e-3f) continue;
        // The missing aims between two ways: from past one window's last clearing sample to
        // before the other's first.
        if (firstWay && w.from - firstWay->to - step >= kWaysApart - 1e-3f) f.twoWays = true;
        if (!firstWay) firstWay = &w;
    }
    for (float sigma : kSigmas) {
        AimOdds o;
        o.sigma = sigma;
        const double aim = windows.empty() ? range.from : BestAim(windows, step, range, sigma);
        o.aim = AngleSweep::ToSetAngle(static_cast<float>(aim));
        o.shot = windows.empty() ? 0.0 : ShotChance(windows, step, range, aim, sigma);
        o.ten = 1.0 - std::pow(1.0 - o.shot, 10);
        f.odds.push_back(o);
    }
    return f;
}
