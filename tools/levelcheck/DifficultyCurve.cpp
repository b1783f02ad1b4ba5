#include "DifficultyCurve.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Percent(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f %%", v * 100.0);
    return buf;
}

double ShotOf(const LevelReport& l) {
    const AimOdds* o = l.players.For(DifficultyCurve::kSigma);
    return o && l.error.empty() ? o->shot : 0.0;
}

}  // namespace

std::vector<CurveMiss> DifficultyCurve::Check(const std::vector<LevelReport>& levels, bool wholeSet) {
    std::vector<CurveMiss> misses;
    char why[160];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelReport& l = levels[i];
        const double shot = ShotOf(l);
        if (l.players.widest < kMinWidest - 1e-3f) {
            std::snprintf(why, sizeof why, "widest window %.2f deg, under %.1f deg", l.players.widest, kMinWidest);
            misses.push_back({l.level, "narrow", why});
        }
        if (l.level < kFirstLevels && shot < kFirstShot)
            misses.push_back({l.level, "first",
                              "one shot clears " + Percent(shot) + ", a first level needs " + Percent(kFirstShot)});
        if (shot < kMinShot)
            misses.push_back({l.level, "hard", "one shot clears " + Percent(shot) + ", under " + Percent(kMinShot)});
        if (!wholeSet || i == 0) continue;
        double sum = 0;
        const std::size_t from = i >= static_cast<std::size_t>(kBefore) ? i - kBefore : 0;
        for (std::size_t j = from; j < i; ++j) sum += ShotOf(levels[j]);
        const double mean = sum / static_cast<double>(i - from);
        if (shot < kStepDown * mean - 1e-9)
            misses.push_back({l.level, "wall",
                              "one shot clears " + Percent(shot) + ", under " + Percent(kStepDown) + " of the " +
                                  Percent(mean) + " before it"});
    }
    if (wholeSet && !levels.empty()) {
        const auto ways = std::count_if(levels.begin(), levels.end(),
                                        [](const LevelReport& l) { return l.players.twoWays; });
        if (static_cast<double>(ways) < kTwoWaysShare * static_cast<double>(levels.size()) - 1e-9) {
            std::snprintf(why, sizeof why, "%d of %zu levels have two ways (windows %.0f deg apart), under half",
                          static_cast<int>(ways), levels.size(), PlayerModel::kWaysApart);
            misses.push_back({-1, "ways", why});
        }
    }
    return misses;
}

std::string DifficultyCurve::Codes(const std::vector<CurveMiss>& misses, int level) {
    std::string codes;
    for (const CurveMiss& m : misses)
        if (m.level == level) codes += (codes.empty() ? "" : ",") + m.code;
    return codes;
}

std::string DifficultyCurve::Table(const RunReport& run) {
    std::string out =
        "level  widest  ways  moment  | aim 2deg | 0.5 deg: shot  ten | 1 deg: shot  ten | 2 deg: shot  ten | misses\n";
    for (const LevelReport& l : run.levels) {
        char line[256];
        const AimOdds* finger = l.players.For(kSigma);
        char moment[16] = "-";
        if (l.moving) std::snprintf(moment, sizeof moment, "%.2fs", l.playersDelay);
        std::snprintf(line, sizeof line, "%5d  %6.2f  %4s  %6s  | %8.1f |", l.level, l.players.widest,
                      l.players.twoWays ? "2" : "1", moment, finger ? finger->aim : 0.0f);
        std::string s = line;
        for (float sigma : PlayerModel::kSigmas) {
            const AimOdds* o = l.players.For(sigma);
            std::snprintf(line, sizeof line, " %*s%4.0f%% %4.0f%% |", sigma < 1 ? 9 : 7, "", o ? o->shot * 100 : 0.0,
                          o ? o->ten * 100 : 0.0);
            s += line;
        }
        out += s + " " + Codes(run.curve, l.level) + "\n";
    }
    out += "\n";
    for (const CurveMiss& m : run.curve)
        out += (m.level < 0 ? std::string("levels") : "level " + std::to_string(m.level)) + ": " + m.why + "\n";
    const auto ways = std::count_if(run.levels.begin(), run.levels.end(),
                                    [](const LevelReport& l) { return l.players.twoWays; });
    char tail[160];
    std::snprintf(tail, sizeof tail, "%zu levels, %d two ways, %zu curve misses%s\n", run.levels.size(),
                  static_cast<int>(ways), run.curve.size(), run.curveChecked ? " (checked: they fail the run)" : "");
    return out + tail + RunSummary(run);
}
