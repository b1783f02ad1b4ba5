// Aiming through the real control (per cannon side, dead zone on a 1440-high screen) and the
// preview line it draws.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameAutomation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UISprite.h"

using eng::Vector2;
using eng::Vector3;

namespace {

class AimPreviewTest : public GameSceneFixture {};

TEST_F(AimPreviewTest, DragsAimPerSideOnATallScreen) {
    eng::Screen::SetSize(2560, 1440);
    struct Drag {
        Vector2 offset;
        float angle;
    };
    // pressAngle: the knob rests along the aim, so a press on it keeps the start angle.
    struct Side {
        int level;
        float startAngle;
        float pressAngle;
        std::vector<Drag> drags;
    };
    // Offsets in screen pixels of the 1440-high screen (dead zone 190).
    const Side sides[] = {
        {kOpenField,
         45,
         45,
         {{{300, 300}, 45}, {{-300, -0.5f}, 180}, {{300, -300}, 0}, {{-300, -300}, 180}, {{0, 300}, 90}}},
        {kLeftSide, 45, 45, {{{300, -300}, -45}, {{-300, 10}, 90}, {{-300, -10}, -90}}},
        {kRightSide, 135, 135, {{{-300, 300}, 135}, {{-300, -300}, -135}, {{300, 10}, 90}, {{300, -10}, -90}}},
        {kTopSide, 45, 45, {{{300, -300}, -45}, {{300, 300}, 0}, {{-300, 300}, 180}, {{-300, -300}, -135}}},
    };
    for (const Side& side : sides) {
        Load(side.level);
        SCOPED_TRACE(side.level);
        EXPECT_FLOAT_EQ(gm()->controller->ratioValue, 2.0f);
        EXPECT_FLOAT_EQ(gm()->angle, side.startAngle);
        EXPECT_FLOAT_EQ(gm()->cannon->startAngle, side.startAngle);
        Press();
        EXPECT_NEAR(gm()->angle, side.pressAngle, 0.01f);
        // Inside the dead zone: 180 px (90 reference px) changes nothing.
        DragBy({-127.0f, 127.0f});
        EXPECT_NEAR(gm()->angle, side.pressAngle, 0.01f);
        for (const Drag& d : side.drags) {
            DragBy(d.offset);
            // The pivot's camera depth rides in z of the drag vector: within half a degree.
            EXPECT_NEAR(gm()->angle, d.angle, 0.5f) << d.offset.x << ", " << d.offset.y;
        }
        Release();
        EXPECT_TRUE(gm()->bShot);
        gm()->RetryGame();
    }
}

TEST_F(AimPreviewTest, StraightUpPreviewRisesToThePeakWithOneThousandPoints) {
    Load(kOpenField);
    Press();
    DragBy({0, 200});
    ASSERT_FLOAT_EQ(gm()->angle, 90.0f);
    eng::LineRenderer* line = gm()->lineRenderer.get();
    EXPECT_TRUE(line->gameObject()->activeSelf());
    ASSERT_EQ(line->positionCount(), 1000);
    const Vector3 p0 = gm()->ball->transform()->position();
    float top = -1e9f;
    for (int i = 0; i < 1000; ++i) {
        Vector3 p = line->GetPosition(i);
        EXPECT_NEAR(p.x, p0.x, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, p0.z + 0.01f);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(top - p0.y, 25.0f / (2 * 9.81f), 3e-3f);
    // The path comes down onto the ground and stops there; the rest repeats the contact.
    EXPECT_NEAR(line->GetPosition(999).y, -1.0f, 1e-3f);
    Release();
    // The shot keeps a copy as the last-shot line.
    EXPECT_FALSE(line->gameObject()->activeSelf());
    ASSERT_TRUE(gm()->LastShotLineRenderer->gameObject()->activeSelf());
    for (int i : {0, 100, 999}) EXPECT_EQ(gm()->LastShotLineRenderer->GetPosition(i), line->GetPosition(i));
}

TEST_F(AimPreviewTest, ObstacleAtTheStartOfThePathIsOnlySeenFromTheThirdPoint) {
    Load(kOpenField);
    const Vector3 p0 = gm()->ball->transform()->position();
    // The first two points are 0 and 0.0495 above the ball, the third 0.098.
    struct Case {
        float bottom, top;
        int cut;
    };
    const Case cases[] = {
        {0.11f, 0.17f, 2},     // ahead of the third point: cut there at the block's face
        {0.015f, 0.045f, -1},  // only between the first two points: never seen
    };
    for (const Case& c : cases) {
        eng::GameObject* wall = eng::GameObject::Create("Wall");
        wall->transform()->localPosition = {p0.x, p0.y + (c.bottom + c.top) / 2, 0};
        wall->AddComponent<eng::BoxCollider>()->size = {0.3f, c.top - c.bottom, 1};
        gm()->SetAngle(90, 1);
        const auto& pts = gm()->linePosition;
        ASSERT_EQ(pts.size(), 1000u);
        EXPECT_EQ(gm()->lineRenderer->positionCount(), 1000);
        if (c.cut == 2) {
            EXPECT_NEAR(pts[2].y, p0.y + c.bottom, 1e-4f);
            EXPECT_EQ(pts[999], pts[2]);
            EXPECT_GT(pts[1].y, p0.y);
        } else {
            // The path rises through and beyond the block, up to the peak.
            EXPECT_GT(pts[50].y, p0.y + 0.2f);
        }
        eng::Destroy(wall);
        StepFrames(1);
    }
}

TEST_F(AimPreviewTest, AutomationAimsAndShootsAndReportsTheShot) {
    Load(kOpenField);
    std::string error;
    ASSERT_TRUE(GameAutomation::Aim(60, error)) << error;
    EXPECT_NEAR(gm()->angle, 60.0f, 1e-3f);
    ASSERT_TRUE(GameAutomation::Shoot(error)) << error;
    EXPECT_TRUE(gm()->bShot);
    EXPECT_FALSE(GameAutomation::Aim(30, error));
    EXPECT_EQ(error, "the ball is not ready to aim (in flight or resetting)");
    const std::string json = GameAutomation::SnapshotJson(*gm());
    EXPECT_EQ(json.rfind("{\"TotalShot\":1,\"TotalPoint\":0,\"crashPoint\":0,\"bounceCnt\":0,\"targetMax\":3,"
                         "\"CrashList\":0,\"angle\":60,",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("\"bShot\":true,\"bReset\":false,\"bGameOver\":false,\"bClear\":false,"
                        "\"bOpenShare\":false,\"controlRect\":["),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"basketRect\":["), std::string::npos) << json;
}

}  // namespace
