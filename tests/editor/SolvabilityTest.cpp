// The solvability readout: the checker's report read into the panel's figures, the worker
// (real levelcheck in its own process) delivering only the newest layout's result, and the
// readout following an edit in the editor scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MapToolFixture.h"
#include "editor/Goal_mt.h"
#include "gameplay/SolvabilityReadout.h"
#include "gameplay/SolvabilityWorker.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/JsonUtility.h"

namespace {

// An open field: the cannon on the left, the basket on the ground to the right.
MapTableInfo OpenField(float goalX) {
    MapTableInfo m;
    m.Stage = 1;
    m.BallPos = {-1.4f, -0.86f, 0};
    m.GoalPos = {goalX, -0.99f, 0};
    m.GoalWidth = 0.25f;
    return m;
}

std::optional<SolvabilityReadout> WaitFor(SolvabilityWorker& w, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (auto r = w.Take()) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

}  // namespace

TEST(SolvabilityReadoutReport, FiguresFromTheCheckersReport) {
    struct Case {
        const char* report;
        SolvabilityReadout::Status status;
        std::size_t windows;
        float narrowest;
        int bestScore;
    };
    const Case cases[] = {
        {R"({"clearable":true,"windows":[[40,41.5],[60,60]],"width":1.7,"bestPoints":150,"shots":400})",
         SolvabilityReadout::Status::Clearable, 2, 0.1f, 350},
        {R"({"clearable":false,"windows":[],"width":0,"bestPoints":0})", SolvabilityReadout::Status::NotClearable, 0, 0,
         0},
        {R"({"error":"the game has no level to play the layout in"})", SolvabilityReadout::Status::Failed, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SolvabilityReadout r;
        std::string error;
        ASSERT_TRUE(SolvabilityReadout::FromReport(c.report, r, error)) << error;
        EXPECT_EQ(r.status, c.status) << c.report;
        EXPECT_EQ(r.windows.size(), c.windows) << c.report;
        EXPECT_NEAR(r.narrowest, c.narrowest, 1e-4f) << c.report;
        EXPECT_EQ(r.bestScore, c.bestScore) << c.report;
    }
    SolvabilityReadout r;
    std::string error;
    EXPECT_FALSE(SolvabilityReadout::FromReport("{\"clearable\":tr", r, error));
}

TEST(SolvabilityWorkerRun, OnlyTheNewestLayoutIsReported) {
    SolvabilityWorker worker(LEVELCHECK_EXE, 0.05f);
    // The first layout is replaced before its check can finish: its result never shows.
    worker.Submit(eng::JsonUtility::ToJson(OpenField(0.2f)));
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const std::uint64_t last = worker.Submit(eng::JsonUtility::ToJson(OpenField(0.9f)));
    // Generous: under the sanitizer build on a loaded two-core machine a sweep takes minutes.
    auto r = WaitFor(worker, 300);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->generation, last);
    EXPECT_EQ(r->status, SolvabilityReadout::Status::Clearable) << r->message;
    EXPECT_FALSE(r->windows.empty());
    EXPECT_FALSE(WaitFor(worker, 0.3));
}

TEST(SolvabilityWorkerRun, MissingCheckerSaysSo) {
    SolvabilityWorker worker("", 0.0f);
    worker.Submit("{}");
    auto r = WaitFor(worker, 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, SolvabilityReadout::Status::Unavailable);
    EXPECT_NE(r->message.find("levelcheck"), std::string::npos);
}

TEST_F(MapToolFixture, ReadoutFollowsAnEdit) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneImmediate(MapToolManager::kSceneName));
    MapToolManager* t = tool();
    t->solverProgram = LEVELCHECK_EXE;
    t->readoutDebounceSeconds = 0.05f;
    StepFrames(1);
    auto settle = [&] {
        for (int i = 0; i < 30000 && t->ReadoutPending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            StepFrames(1);
        }
        return !t->ReadoutPending();
    };
    ASSERT_TRUE(settle());
    EXPECT_EQ(t->readout().status, SolvabilityReadout::Status::Clearable) << t->readout().message;
    // A wall of game-over blocks right in front of the cannon: nothing clears any more.
    for (int i = 0; i < 8; ++i) t->MakeBlock(Block(-1.2f, -0.85f + 0.28f * i, BLOCK_STATE::BLOCK_GAMEOVER, 90));
    StepFrames(1);
    EXPECT_TRUE(t->ReadoutPending());
    ASSERT_TRUE(settle());
    EXPECT_EQ(t->readout().status, SolvabilityReadout::Status::NotClearable);
}
