// What a block of each kind does when the ball strikes it in the real play scene: the ball is
// fired straight up into the block above the cannon (real Box2D), and the test watches what a
// player would notice: the sound, the points, the touch animation, the bounce, the sparks and
// whether the shot ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "gameplay/Ball.h"
#include "objects/BlockBase.h"
#include "objects/ObjectSounds.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"

namespace {

class BlockKindsPlayTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ObjectSounds::SetListener([this](const ObjectSound& s) {
            if (!s.file.empty()) heard.push_back(s.file);
        });
    }
    void TearDown() override {
        ObjectSounds::SetListener({});
        GameSceneFixture::TearDown();
    }
    std::vector<std::string> heard;
};

struct Strike {
    float bounce = 0;  // the ball's speed back down over its speed up, at the contact
    int points = 0;    // what the contact added to the shot's points
    bool sparks = false, gameOverBurst = false, reset = false;
};

TEST_F(BlockKindsPlayTest, EachKindSoundsScoresAnimatesAndBouncesAsItsKind) {
    struct Case {
        BLOCK_STATE kind;
        const char* sound;  // the block's own touch sound ("" none: a target chimes its colour)
        int points;         // with one target hit before the shot
        const char* clip;   // touch animation of a strike from below ("" none)
        float minBounce, maxBounce;
        bool sparks, endsShot;
    } cases[] = {
        // The second target hit is worth 2 x 50.
        {BLOCK_STATE::TARGET, "", 100, "", 0.4f, 0.8f, true, false},
        {BLOCK_STATE::BLOCK_HIGH, "Block_High", 5, "", 0.9f, 1.05f, true, false},
        {BLOCK_STATE::BLOCK_MIDDLE, "Block_Middle", 3, "", 0.4f, 0.8f, true, false},
        {BLOCK_STATE::BLOCK_LOW, "Block_Low", 0, "Low_Down", 0.0f, 0.05f, false, false},
        {BLOCK_STATE::BLOCK_GAMEOVER, "Block_Gameover", 0, "Gameover_Down", 0.0f, 1.05f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.kind));
        Load(kGameOverAbove);
        BlockBase* above = nullptr;
        BlockBase* aside = nullptr;
        for (auto& b : gm()->blocks) (b->state == BLOCK_STATE::BLOCK_GAMEOVER ? above : aside) = b.get();
        ASSERT_TRUE(above && aside);
        above->SetBlock(above->transform()->position(), above->transform()->rotation(), c.kind);
        gm()->AddCrashTarget(aside);
        heard.clear();

        ShootUp();
        Strike s;
        const int points = gm()->crashPoint;
        float up = 0;
        // The contact: the frame the ball stops rising, or the reset of a game-over block.
        ASSERT_TRUE(RunUntil(
            [&] {
                const float vy = gm()->ball->body->velocity().y;
                if (vy > 0) up = vy;
                s.reset = gm()->bReset;
                return up > 1 && (vy < up * 0.5f || s.reset);
            },
            2));
        s.bounce = -gm()->ball->body->velocity().y / up;
        s.points = gm()->crashPoint - points;
        s.sparks = gm()->CrashParticle->isPlaying();
        s.gameOverBurst = gm()->GameoverParticle->isPlaying();

        EXPECT_EQ(heard, *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_EQ(s.points, c.points);
        EXPECT_EQ(above->ani->isPlaying(), *c.clip != 0);
        if (*c.clip) {
            EXPECT_TRUE(above->ani->IsPlaying(c.clip));
        }
        if (!c.endsShot) {
            EXPECT_GE(s.bounce, c.minBounce);
            EXPECT_LE(s.bounce, c.maxBounce);
        }
        EXPECT_EQ(s.sparks, c.sparks);
        EXPECT_EQ(s.gameOverBurst, c.endsShot);
        EXPECT_EQ(s.reset, c.endsShot);
    }
}

}  // namespace
