// The player model: odds that follow the Gaussian, the best aim, the range ends that stop the
// aim control, the ways to solve a level; and the difficulty curve's rules on those figures.
#include <gtest/gtest.h>

#include <cmath>

#include "DifficultyCurve.h"
#include "PlayerModel.h"

namespace {

constexpr float kStep = 0.05f;
const AimRange kBottom{0, 180};

double Normal(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// A window of clearing samples every kStep, `width` degrees of aim from `from`.
AimWindow Window(float from, float width) { return {from, from + width - kStep, 0}; }

}  // namespace

TEST(PlayerModel, OneWindowsOddsFollowTheGaussianAroundItsMiddle) {
    // Four degrees of aim: the samples 50.00 .. 53.95 stand for 49.975 .. 53.975.
    const PlayerFigures f = PlayerModel::Of({Window(50, 4)}, kStep, kBottom);
    EXPECT_NEAR(f.widest, 4.0f, 1e-4f);
    ASSERT_EQ(f.odds.size(), 3u);
    for (const AimOdds& o : f.odds) {
        const double expected = 2 * Normal(2.0 / o.sigma) - 1;
        EXPECT_NEAR(o.shot, expected, 1e-5) << o.sigma;  // float window ends
        EXPECT_NEAR(o.ten, 1 - std::pow(1 - expected, 10), 1e-4) << o.sigma;
        EXPECT_NEAR(o.aim, 51.975f, 0.011f) << o.sigma;
    }
    EXPECT_NEAR(f.For(2.0f)->shot, 0.6827, 1e-4);
    EXPECT_EQ(f.For(3.0f), nullptr);
}

TEST(PlayerModel, AWindowAtTheEndOfTheRangeTakesTheAimsPastIt) {
    // The aim control stops at the end, so a shot meant past it goes along it and clears.
    const PlayerFigures low = PlayerModel::Of({Window(0, 1)}, kStep, kBottom);
    EXPECT_NEAR(low.For(2.0f)->aim, 0.0f, 1e-4f);
    EXPECT_NEAR(low.For(2.0f)->shot, Normal(0.975 / 2.0), 1e-6);
    // The right-hand side runs 90..270 in sweep degrees: its top end is SetAngle -90.
    const AimRange right{90, 270};
    const PlayerFigures high = PlayerModel::Of({Window(269, 1)}, kStep, right);
    EXPECT_NEAR(high.For(2.0f)->aim, -90.0f, 1e-4f);
    EXPECT_NEAR(high.For(2.0f)->shot, Normal(1.025 / 2.0), 1e-6);
    // The same window inside the range clears far less often.
    EXPECT_LT(PlayerModel::Of({Window(100, 1)}, kStep, kBottom).For(2.0f)->shot, 0.2);
}

TEST(PlayerModel, TheBestAimWeighsNeighbouringWindowsTogether) {
    // Two 2-degree windows with 1 degree between them: a finger does best aiming at the gap,
    // where it catches some of both; a steady hand aims inside one of them.
    const std::vector<AimWindow> both = {Window(40, 2), Window(43, 2)};
    const PlayerFigures f = PlayerModel::Of(both, kStep, kBottom);
    EXPECT_NEAR(f.For(2.0f)->aim, 42.475f, 0.02f);
    EXPECT_GT(f.For(2.0f)->shot, PlayerModel::Of({Window(40, 2)}, kStep, kBottom).For(2.0f)->shot + 0.1);
    const float steady = f.For(0.5f)->aim;
    EXPECT_TRUE(std::fabs(steady - 40.975f) < 0.3f || std::fabs(steady - 43.975f) < 0.3f) << steady;
    EXPECT_GT(f.For(0.5f)->shot, 0.9);

    const PlayerFigures none = PlayerModel::Of({}, kStep, kBottom);
    EXPECT_EQ(none.widest, 0.0f);
    EXPECT_FALSE(none.twoWays);
    EXPECT_EQ(none.For(0.5f)->shot, 0.0);
    EXPECT_EQ(none.For(0.5f)->ten, 0.0);
}

TEST(PlayerModel, TwoWaysAreWindowsOfADegreeWithFiveDegreesOfMissesBetween) {
    struct Case {
        std::vector<AimWindow> windows;
        bool twoWays;
    };
    const Case cases[] = {
        {{Window(30, 1), Window(36, 1)}, true},                    // 5 degrees of misses between
        {{Window(30, 1), Window(35.9f, 1)}, false},                // 4.9
        {{Window(30, 1), Window(50, 0.5f)}, false},                // a sliver is no way
        {{Window(30, 0.5f), Window(40, 1), Window(46, 1)}, true},  // the sliver is passed over
        {{Window(30, 1), Window(33, 1), Window(36.5f, 1)}, true},  // apart only end to end
        {{Window(30, 10)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerModel::Of(c.windows, kStep, kBottom).twoWays, c.twoWays) << c.windows.back().from;
}

namespace {

// A level with the figures the curve looks at: its widest window, a finger's one-shot chance
// and whether it has two ways.
LevelReport Level(int n, float widest, double fingerShot, bool twoWays = false) {
    LevelReport l;
    l.level = n;
    l.players.widest = widest;
    l.players.twoWays = twoWays;
    l.players.odds = {{0.5f, 0, 1.0, 1.0}, {1.0f, 0, 1.0, 1.0}, {2.0f, 0, fingerShot, 1.0}};
    return l;
}

// Twelve levels that keep every rule: the first ten easy, half with two ways.
std::vector<LevelReport> Curve() {
    std::vector<LevelReport> levels;
    for (int n = 0; n < 12; ++n) levels.push_back(Level(n, 2.0f, n < 10 ? 0.9 : 0.6, n % 2 == 0));
    return levels;
}

std::string CodesOf(const std::vector<CurveMiss>& misses) {
    std::string s;
    for (const CurveMiss& m : misses) s += std::to_string(m.level) + ":" + m.code + " ";
    return s;
}

}  // namespace

TEST(DifficultyCurve, NamesEachRuleALevelBreaks) {
    struct Case {
        const char* what;
        int level;
        float widest;
        double shot;
        std::string misses;
    };
    const Case cases[] = {
        {"keeps every rule", 11, 2.0f, 0.6, ""},
        {"pixel precision", 11, 0.95f, 0.6, "11:narrow "},
        {"a first level a finger misses", 9, 2.0f, 0.79, "9:first "},
        {"hard", 11, 2.0f, 0.29, "11:hard 11:wall "},
        {"a wall after easier ones", 10, 2.0f, 0.53, "10:wall "},  // 0.6 of 0.9 is 0.54
        {"just above the wall", 10, 2.0f, 0.55, ""},
    };
    for (const Case& c : cases) {
        std::vector<LevelReport> levels = Curve();
        levels[c.level] = Level(c.level, c.widest, c.shot, levels[c.level].players.twoWays);
        EXPECT_EQ(CodesOf(DifficultyCurve::Check(levels, true)), c.misses) << c.what;
    }
}

TEST(DifficultyCurve, TheSetRulesNeedEveryLevel) {
    std::vector<LevelReport> levels = Curve();
    EXPECT_EQ(CodesOf(DifficultyCurve::Check(levels, true)), "");
    levels[0].players.twoWays = false;  // five of twelve with two ways
    levels[11] = Level(11, 2.0f, 0.3);  // a wall after three at 0.6, 0.6, 0.6: under 0.36
    EXPECT_EQ(CodesOf(DifficultyCurve::Check(levels, true)), "11:wall -1:ways ");
    // One level of a run (levelcheck --level N) is judged on its own.
    EXPECT_EQ(CodesOf(DifficultyCurve::Check({levels[11]}, false)), "");
    // A level that cannot be checked counts as never clearing.
    levels[11] = Level(11, 2.0f, 0.9);
    levels[11].error = "the play scene did not start";
    EXPECT_EQ(CodesOf(DifficultyCurve::Check(levels, true)), "11:hard 11:wall -1:ways ");
}
