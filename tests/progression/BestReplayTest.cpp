// The best replay of a level follows the best clear: fewest shots, then most targets, then most
// points; a worse clear leaves it, it is kept across a restart, and it is stored only with a
// clear that is stored.
#include <gtest/gtest.h>

#include "progression/ProgressionFixture.h"

namespace {

class BestReplayTest : public ProgressionFixture {};

ReplayRecord Replay(int level, int shots, int targets, int points) {
    ReplayRecord r;
    r.level = level;
    r.gameVersion = "test";
    for (int i = 0; i < shots; ++i) r.shots.push_back({100L * (i + 1), 10.0f + static_cast<float>(i)});
    r.targets = targets;
    r.points = points;
    return r;
}

}  // namespace

TEST_F(BestReplayTest, AWorseClearKeepsTheBestReplay) {
    GlobalManager* gm = Start();
    struct Clear {
        int shots, targets, points;
        int keptShots, keptTargets, keptPoints;
    };
    const Clear clears[] = {
        {3, 2, 400, 3, 2, 400},  // the first is kept
        {4, 5, 900, 3, 2, 400},  // more shots: worse, whatever it hit
        {3, 1, 990, 3, 2, 400},  // as many shots, fewer targets
        {3, 2, 300, 3, 2, 400},  // as many of both, fewer points
        {3, 3, 100, 3, 3, 100},  // more targets
        {3, 3, 200, 3, 3, 200},  // more points
        {1, 0, 500, 1, 0, 500},  // fewer shots beats everything
    };
    for (const Clear& c : clears) {
        gm->SelectLevelItem(2);
        const ReplayRecord r = Replay(2, c.shots, c.targets, c.points);
        gm->ClearAndPay(c.shots, c.targets, &r);
        const std::optional<ReplayRecord> best = gm->BestReplay(2);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->shotCount(), c.keptShots) << c.shots << " " << c.targets << " " << c.points;
        EXPECT_EQ(best->targets, c.keptTargets);
        EXPECT_EQ(best->points, c.keptPoints);
    }
    gm = Restart();
    ASSERT_TRUE(gm->BestReplay(2));
    EXPECT_EQ(*gm->BestReplay(2), Replay(2, 1, 0, 500));
    EXPECT_FALSE(gm->BestReplay(1));
}

TEST_F(BestReplayTest, NoReplayWithoutAStoredClearOfItsLevel) {
    GlobalManager* gm = Start();
    // A replay of another level than the one cleared is refused; the clear still counts.
    gm->SelectLevelItem(1);
    const ReplayRecord other = Replay(4, 1, 1, 100);
    gm->ClearAndPay(1, 1, &other);
    EXPECT_FALSE(gm->BestReplay(4));
    EXPECT_FALSE(gm->BestReplay(1));
    EXPECT_EQ(gm->clearDatas.clearDatas[1].state, StageState::Clear);
    // A level whose map is missing records no clear, so no replay either.
    SetLevels(3);
    gm = Restart();
    gm->SelectLevel = 5;
    const ReplayRecord lost = Replay(5, 1, 1, 100);
    gm->ClearAndPay(1, 1, &lost);
    EXPECT_FALSE(gm->BestReplay(5));
}
