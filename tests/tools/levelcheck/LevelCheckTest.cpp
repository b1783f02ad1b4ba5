// levelcheck: the sweep finds windows to the fine step, a level that needs a narrow aim is
// found where ballistics puts it, a sealed level fails the run, an angle the checker says
// clears does clear when the real game plays it from an automation script, and the report of
// a set of levels is the one the checker gave when it built a new scene for every shot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "AngleSweep.h"
#include "gameplay/TutorialGuide.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct ProcessRun {
    int code = -1;
    std::string out;
};

ProcessRun Execute(const std::string& command) {
    ProcessRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Fixture(const std::string& name) { return std::string(GAME_TEST_FIXTURES) + "/levels/" + name; }

json ReadJson(const fs::path& p) {
    std::ifstream f(p);
    return json::parse(f, nullptr, false);
}

// Both aims whose flown arc, from the cannon, comes down through (x, y): launch speed 5, g
// 9.81. The physics integrates each fixed step velocity first, so the ball flies g*h*t/2
// below the textbook parabola, as if launched with g*h/2 less upward speed; at a 1/120 s step
// that moves the low arc's aim by more than half a degree.
std::pair<double, double> AimsThrough(double x0, double y0, double x, double y) {
    const double v = 5, g = 9.81, h = eng::Time::fixedDeltaTime(), dx = x - x0, dy = y - y0;
    auto above = [&](double degrees) {
        const double a = degrees * M_PI / 180, t = dx / (v * std::cos(a));
        return v * std::sin(a) * t - g * t * t / 2 - g * h * t / 2 > dy;
    };
    // The height reached at x rises with the aim up to one angle and falls after it: the two
    // crossings of y are found by a scan fine enough for the checker's tenth of a degree.
    double crossings[2] = {0, 0};
    int found = 0;
    for (double a = 0.01; a < 89.99 && found < 2; a += 0.01)
        if (above(a) != above(a - 0.01)) crossings[found++] = a;
    return {crossings[0], crossings[1]};
}

// A shot function that clears inside fixed intervals.
AngleSweep::Shoot ClearsIn(std::vector<std::pair<float, float>> spans, int* calls) {
    return [spans, calls](float a) {
        ++*calls;
        ShotResult r;
        for (auto [lo, hi] : spans)
            if (a >= lo - 1e-4f && a <= hi + 1e-4f) r.end = ShotEnd::Clear, r.targets = 2;
        if (a > 170) r.end = ShotEnd::GameOver;
        return r;
    };
}

}  // namespace

TEST(AngleSweep, FindsEveryWindowToTheFineStepWithFewShots) {
    struct Case {
        std::vector<std::pair<float, float>> spans;
        std::vector<std::pair<float, float>> expected;
    };
    const Case cases[] = {
        {{{40.3f, 40.8f}}, {{40.3f, 40.8f}}},  // about one first-pass step wide
        {{{10.0f, 25.0f}, {60.2f, 60.7f}}, {{10.0f, 25.0f}, {60.2f, 60.7f}}},
        {{{0.0f, 0.4f}, {179.7f, 180.0f}}, {{0.0f, 0.4f}}},  // range ends; past 170 is game over
        {{}, {}},
    };
    for (const Case& c : cases) {
        int calls = 0;
        SweepResult r = AngleSweep::Run({0, 180}, 0.1f, 0.5f, ClearsIn(c.spans, &calls));
        ASSERT_EQ(r.windows.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(r.windows[i].from, c.expected[i].first, 1e-3);
            EXPECT_NEAR(r.windows[i].to, c.expected[i].second, 1e-3);
            EXPECT_EQ(r.windows[i].maxTargets, 2);
        }
        EXPECT_EQ(r.shots, calls);
        EXPECT_LT(calls, 1801 / 2);  // far fewer than every fine angle
        EXPECT_EQ(r.coarseShots, 361);
        EXPECT_EQ(r.coarseGameOver, 20);  // 170.5, 171, ... 180
    }
}

TEST(AngleSweep, RightHandWindowThrough180BecomesTwoSetAngleWindows) {
    int calls = 0;
    // The right-hand range runs 90..270 in sweep degrees; SetAngle takes -180..-90 past 180.
    SweepResult r = AngleSweep::Run(AngleSweep::RangeOf(CANNON_DIRECTION::RIGHT), 0.1f, 0.5f, [&](float a) {
        ++calls;
        ShotResult s;
        if (a >= 178.0f || a <= -178.0f) s.end = ShotEnd::Clear;
        return s;
    });
    ASSERT_EQ(r.windows.size(), 1u);
    EXPECT_NEAR(r.widthDegrees, 4.1f, 1e-3);
    auto set = AngleSweep::AsSetAngles(r.windows);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_NEAR(set[0].from, 178.0f, 1e-3);
    EXPECT_NEAR(set[0].to, 180.0f, 1e-3);
    EXPECT_NEAR(set[1].from, -180.0f, 1e-3);
    EXPECT_NEAR(set[1].to, -178.0f, 1e-3);
}

// The checker and the game run as processes (LEVELCHECK_EXE, GAME_EXE from the build).
using LevelCheckRun = testing_support::EngineFixture;

TEST_F(LevelCheckRun, FindsTheNarrowWindowWhereBallisticsPutsIt) {
    const fs::path report = dataDir / "narrow.json";
    ProcessRun r = Execute(std::string(LEVELCHECK_EXE) + " --quiet --jobs 2 --data " + Quote(Fixture("narrow")) +
                           " --json " + Quote(report));
    ASSERT_EQ(r.code, 0) << r.out;
    json j = ReadJson(report);
    ASSERT_TRUE(j.is_object()) << r.out;
    const json& level = j["levels"][0];
    EXPECT_TRUE(level["clearable"].get<bool>());
    // The opening between the basket's walls, 0.2 above its foot at x 0.3; the ball comes
    // down through it on the high arc.
    const auto [low, high] = AimsThrough(-1.4, -0.86, 0.3, -0.79);
    bool containsHigh = false;
    for (const json& w : level["windows"]) {
        const double from = w[0], to = w[1];
        EXPECT_TRUE(std::fabs(from - high) < 2.5 || std::fabs(from - low) < 2.5)
            << from << " vs " << low << ", " << high;
        if (from - 0.3 <= high && high <= to + 0.3) containsHigh = true;
    }
    EXPECT_TRUE(containsHigh) << "no window near " << high << ": " << level["windows"].dump();
    const double width = level["width"];
    EXPECT_GT(width, 0.2);
    EXPECT_LT(width, 5.0);  // narrow: every miss lands on a game-over block or the ground
    EXPECT_GT(level["gameOverShare"].get<double>(), 0.0);
    EXPECT_EQ(level["targets"], 0);
}

// The narrow level clears in a few degrees only: as a first level it is off the curve (a finger
// clears it less often than four times in five), which fails the run only with --curve.
TEST_F(LevelCheckRun, ALevelOffTheCurveFailsTheRunOnlyWhenTheCurveIsChecked) {
    const std::string run = std::string(LEVELCHECK_EXE) + " --jobs 1 --data " + Quote(Fixture("narrow"));
    const fs::path report = dataDir / "curve.json";
    ProcessRun unchecked = Execute(run + " --quiet --json " + Quote(report));
    EXPECT_EQ(unchecked.code, 0) << unchecked.out;
    json level = ReadJson(report)["levels"][0];
    ASSERT_EQ(level["players"].size(), 3u) << level.dump();
    double previous = 1.0;
    for (const json& odds : level["players"]) {
        const double shot = odds["shot"], ten = odds["ten"];
        EXPECT_GT(shot, 0.0);
        EXPECT_LE(shot, previous + 1e-9) << "a larger error cannot clear more often";
        EXPECT_NEAR(ten, 1 - std::pow(1 - shot, 10), 1e-6);
        previous = shot;
    }
    EXPECT_LT(level["players"][2]["shot"].get<double>(), 0.8);
    EXPECT_FALSE(ReadJson(report)["curve"]["checked"].get<bool>());

    ProcessRun checked = Execute(run + " --curve --json " + Quote(report));
    EXPECT_EQ(checked.code, 1) << checked.out;
    EXPECT_NE(checked.out.find("off the curve: level 0: one shot clears"), std::string::npos) << checked.out;
    json curve = ReadJson(report)["curve"];
    EXPECT_TRUE(curve["checked"].get<bool>());
    ASSERT_FALSE(curve["misses"].empty());
    EXPECT_EQ(curve["misses"][0]["level"], 0);

    ProcessRun table = Execute(run + " --quiet --players");
    EXPECT_EQ(table.code, 0) << table.out;
    EXPECT_NE(table.out.find("2 deg: shot  ten"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("level 0: one shot clears"), std::string::npos) << table.out;
}

TEST_F(LevelCheckRun, ASealedLevelFailsTheRunWithALineForIt) {
    const fs::path report = dataDir / "sealed.json";
    ProcessRun r = Execute(std::string(LEVELCHECK_EXE) + " --quiet --coarse 1 --step 0.5 --data " +
                           Quote(Fixture("sealed")) + " --json " + Quote(report));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("level 0: NOT CLEARABLE"), std::string::npos) << r.out;
    json j = ReadJson(report);
    ASSERT_TRUE(j.is_object());
    EXPECT_FALSE(j["levels"][0]["clearable"].get<bool>());
    EXPECT_TRUE(j["levels"][0]["windows"].empty());
    EXPECT_EQ(j["failures"], 1);
}

// Five shipped levels (the tutorial; cookies, red floors, every cannon direction; turning bars
// and a rail) and the report the checker wrote for them when every shot loaded the play scene
// anew (report.json). Restarting the level in one scene must find the same windows, tallies
// and moments, field for field; only the timings may differ.
TEST_F(LevelCheckRun, RestartingTheLevelForEveryShotGivesTheReportOfAFreshSceneForEveryShot) {
    const fs::path report = dataDir / "reference.json";
    ProcessRun r = Execute(std::string(LEVELCHECK_EXE) + " --quiet --jobs 3 --step 0.1 --data " +
                           Quote(Fixture("reference")) + " --json " + Quote(report));
    ASSERT_EQ(r.code, 0) << r.out;
    // The player model's figures and the curve follow from the windows and are left out.
    auto withoutTimings = [](json j) {
        j.erase("seconds");
        j.erase("jobs");
        j.erase("curve");
        for (json& level : j["levels"]) {
            level.erase("seconds");
            for (const char* derived : {"widest", "twoWays", "players", "playersDelay"}) level.erase(derived);
            for (json& phase : level["phases"])
                for (const char* derived : {"widest", "twoWays", "players"}) phase.erase(derived);
        }
        return j;
    };
    const json expected = withoutTimings(ReadJson(Fixture("reference") + "/report.json"));
    const json got = withoutTimings(ReadJson(report));
    ASSERT_EQ(got["levels"].size(), expected["levels"].size()) << r.out;
    for (std::size_t i = 0; i < expected["levels"].size(); ++i)
        EXPECT_EQ(got["levels"][i], expected["levels"][i]) << "level " << i;
    EXPECT_EQ(got, expected);
}

TEST_F(LevelCheckRun, BadArgumentsAndUnreadableDataExitWithTwo) {
    const std::string exe = LEVELCHECK_EXE;
    const std::pair<std::string, std::string> cases[] = {
        {" --step abc", "--step needs degrees"},
        {" --jobs 0", "--jobs needs a number"},
        {" --level 999", "--level 999"},
        {" --frobnicate", "unknown argument"},
        {" --data /no/such/folder", "no such folder"},
        {" --data " + Quote(Fixture("broken")), "cannot read the levels"},
        {" --curve --step 0.1", "--curve needs a sweep step of at most 0.05 degrees"},
    };
    for (const auto& [args, message] : cases) {
        ProcessRun r = Execute(exe + args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find(message), std::string::npos) << args << "\n" << r.out;
    }
}

TEST_F(LevelCheckRun, AClearingAngleClearsWhenTheGameIsPlayedByScript) {
    const fs::path report = dataDir / "level0.json";
    ProcessRun r = Execute(std::string(LEVELCHECK_EXE) + " --quiet --level 0 --json " + Quote(report));
    ASSERT_EQ(r.code, 0) << r.out;
    json level = ReadJson(report)["levels"][0];
    ASSERT_FALSE(level["windows"].empty());
    // The widest window's middle, played as a player would: wait as the checker does (12
    // frames), aim (one frame), shoot, let the ball fly.
    double best = -1, aim = 0;
    // The aim the tutorial's settle stage stops at, at 60 frames a second, and the one next
    // to it that float rounding of the stage's timer can give.
    const double settled = TutorialGuide::SettledAngle(1.0f / 60.0f);
    bool tutorialAimsClear[3] = {false, false, false};
    for (const json& w : level["windows"]) {
        const double from = w[0], to = w[1];
        if (to - from > best) best = to - from, aim = (from + to) / 2;
        // The tutorial's demonstration settles at 66 or 67.5 degrees; its shot must go in.
        if (from <= 66.0 && 66.0 <= to) tutorialAimsClear[0] = true;
        if (from <= 67.5 && 67.5 <= to) tutorialAimsClear[1] = true;
        if (from <= settled && settled <= to) tutorialAimsClear[2] = true;
    }
    EXPECT_NEAR(settled, 67.5, 1.6);
    EXPECT_TRUE(tutorialAimsClear[0] && tutorialAimsClear[1] && tutorialAimsClear[2])
        << "settled at " << settled << ": " << level["windows"].dump();
    EXPECT_GE(best, 6.0 - 0.1);

    const fs::path script = dataDir / "shot.txt", state = dataDir / "state.json";
    std::ofstream(script) << "frames 12\naim " << aim << "\nshoot\nwait 7\nstate " << state.string() << "\n";
    ProcessRun game = Execute(std::string(GAME_EXE) + " --headless --scene Game --level 0 --data-dir " +
                              Quote(dataDir / "save") + " --script " + Quote(script));
    ASSERT_EQ(game.code, 0) << game.out;
    json snapshot = ReadJson(state);
    ASSERT_TRUE(snapshot.is_object()) << game.out;
    EXPECT_TRUE(snapshot["game"]["bClear"].get<bool>()) << "aim " << aim << ": " << snapshot.dump();
    EXPECT_EQ(snapshot["game"]["TotalShot"], 1);
}
