// The per-side drag rules of the aiming control, the dead zone and the knob placement.
#include <gtest/gtest.h>

#include "gameplay/AimRules.h"

using eng::Vector3;

namespace {

struct AimCase {
    CANNON_DIRECTION dir;
    Vector3 v;
    float expected;
};

TEST(AimRules, AngleFollowsTheSideRules) {
    const AimCase cases[] = {
        // BOTTOM: below the pivot flattens to the horizontals.
        {CANNON_DIRECTION::BOTTOM, {100, -100, 0}, 0},
        {CANNON_DIRECTION::BOTTOM, {-100, -100, 0}, 180},
        {CANNON_DIRECTION::BOTTOM, {0, -100, 0}, 180},
        {CANNON_DIRECTION::BOTTOM, {0, 100, 0}, 90},
        {CANNON_DIRECTION::BOTTOM, {-100, 100, 0}, 135},
        // LEFT: left of the pivot gives +-90 by height.
        {CANNON_DIRECTION::LEFT, {-100, 10, 0}, 90},
        {CANNON_DIRECTION::LEFT, {-100, 0, 0}, 90},
        {CANNON_DIRECTION::LEFT, {-100, -10, 0}, -90},
        {CANNON_DIRECTION::LEFT, {100, -100, 0}, -45},
        {CANNON_DIRECTION::LEFT, {100, 100, 0}, 45},
        // RIGHT mirrors LEFT.
        {CANNON_DIRECTION::RIGHT, {100, 10, 0}, 90},
        {CANNON_DIRECTION::RIGHT, {100, -10, 0}, -90},
        {CANNON_DIRECTION::RIGHT, {-100, 100, 0}, 135},
        {CANNON_DIRECTION::RIGHT, {-100, -100, 0}, -135},
        // TOP: above the pivot flattens; below is negative.
        {CANNON_DIRECTION::TOP, {100, 100, 0}, 0},
        {CANNON_DIRECTION::TOP, {-100, 100, 0}, 180},
        {CANNON_DIRECTION::TOP, {100, -100, 0}, -45},
        {CANNON_DIRECTION::TOP, {-100, -100, 0}, -135},
        // Exactly horizontal with TOP: the unsigned angle.
        {CANNON_DIRECTION::TOP, {100, 0, 0}, 0},
        {CANNON_DIRECTION::TOP, {-100, 0, 0}, 180},
        // An unknown side: the signed angle.
        {static_cast<CANNON_DIRECTION>(7), {0, -100, 0}, -90},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AimRules::AimAngle(c.dir, c.v), c.expected, 1e-3)
            << "side " << int(c.dir) << " v (" << c.v.x << ", " << c.v.y << ")";
}

TEST(AimRules, DepthOfThePivotTiltsTheUnsignedAngle) {
    // The drag vector keeps the pivot's camera depth in z, as the rule takes it.
    float a = AimRules::AimAngle(CANNON_DIRECTION::BOTTOM, {100, 100, -10});
    EXPECT_GT(a, 45.0f);
    EXPECT_NEAR(a, AimRules::UnsignedAngle({100, 100, -10}, {1, 0, 0}), 1e-5);
}

TEST(AimRules, DeadZoneScalesWithTheScreen) {
    // 1440-high screen: ratio 2, so the dead zone is 190 screen pixels.
    const float ratio = 1440.0f / 720.0f;
    EXPECT_TRUE(AimRules::InDeadZone({189.9f, 0, 0}, ratio));
    EXPECT_FALSE(AimRules::InDeadZone({190.0f, 0, 0}, ratio));
    EXPECT_TRUE(AimRules::InDeadZone({94.9f, 0, 0}, 1.0f));
    EXPECT_FALSE(AimRules::InDeadZone({0, 95.0f, 0}, 1.0f));
    // The z the drag carries counts toward the length.
    EXPECT_FALSE(AimRules::InDeadZone({189.8f, 0, 10}, ratio));
}

TEST(AimRules, KnobIsFlattenedOnTheFarSide) {
    struct K {
        CANNON_DIRECTION dir;
        Vector3 v;
        Vector3 k;
    };
    const K cases[] = {
        {CANNON_DIRECTION::BOTTOM, {100, -100, 0}, {1, 0, 0}}, {CANNON_DIRECTION::BOTTOM, {0, -100, 0}, {0, 0, 0}},
        {CANNON_DIRECTION::BOTTOM, {0, 100, 0}, {0, 1, 0}},    {CANNON_DIRECTION::TOP, {-100, 100, 0}, {-1, 0, 0}},
        {CANNON_DIRECTION::LEFT, {-100, 50, 0}, {0, 1, 0}},    {CANNON_DIRECTION::RIGHT, {100, -50, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        Vector3 k = AimRules::KnobDirection(c.dir, c.v);
        EXPECT_NEAR(k.x, c.k.x, 1e-5);
        EXPECT_NEAR(k.y, c.k.y, 1e-5);
        EXPECT_FLOAT_EQ(k.z, 0);
    }
}

TEST(AimRules, SideTable) {
    AimRules::Side s{};
    ASSERT_TRUE(AimRules::SideOf(CANNON_DIRECTION::RIGHT, &s));
    EXPECT_EQ(s.startAngle, 135);
    EXPECT_EQ(s.bodyRotationZ, 90);
    EXPECT_EQ(s.defalutPos, Vector3(175, 0, 0));
    ASSERT_TRUE(AimRules::SideOf(CANNON_DIRECTION::TOP, &s));
    EXPECT_EQ(s.startAngle, 45);
    EXPECT_EQ(s.controllBgRotationZ, 90);
    EXPECT_FALSE(AimRules::SideOf(static_cast<CANNON_DIRECTION>(9), &s));
}

TEST(AimRules, DragForAngleRoundTrips) {
    const struct {
        CANNON_DIRECTION dir;
        float deg;
    } cases[] = {
        {CANNON_DIRECTION::BOTTOM, 30},  {CANNON_DIRECTION::BOTTOM, 90}, {CANNON_DIRECTION::BOTTOM, 0},
        {CANNON_DIRECTION::BOTTOM, 180}, {CANNON_DIRECTION::LEFT, -60},  {CANNON_DIRECTION::RIGHT, 150},
        {CANNON_DIRECTION::RIGHT, -120}, {CANNON_DIRECTION::TOP, -30},
    };
    for (float dz : {0.0f, -10.0f})
        for (const auto& c : cases) {
            Vector3 v = AimRules::DragForAngle(c.dir, c.deg, 175.0f, dz);
            EXPECT_FALSE(AimRules::InDeadZone(v, 1.0f));
            EXPECT_NEAR(AimRules::AimAngle(c.dir, v), c.deg, 1e-3) << int(c.dir) << " " << c.deg;
        }
}

}  // namespace

TEST(AimRules, TurnStaysInsideTheSideRange) {
    struct Case {
        CANNON_DIRECTION dir;
        float from, delta, to;
    };
    const Case cases[] = {
        {CANNON_DIRECTION::BOTTOM, 45, 0.5f, 45.5f},
        {CANNON_DIRECTION::BOTTOM, 179.8f, 0.5f, 180},
        {CANNON_DIRECTION::BOTTOM, 0.2f, -0.5f, 0},
        {CANNON_DIRECTION::LEFT, -89.9f, -0.5f, -90},
        {CANNON_DIRECTION::RIGHT, 179.8f, 0.5f, -179.7f},  // over 180 it is written as negative
        {CANNON_DIRECTION::RIGHT, -179.7f, -0.5f, 179.8f},
        {CANNON_DIRECTION::RIGHT, -90.2f, 0.5f, -90},
        {CANNON_DIRECTION::RIGHT, 135, -0.1f, 134.9f},
        {CANNON_DIRECTION::TOP, 45, 0.5f, 0},  // its rest aim lies outside its range
        {CANNON_DIRECTION::TOP, -90, -0.1f, -90.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AimRules::Turn(c.dir, c.from, c.delta), c.to, 1e-4f) << static_cast<int>(c.dir) << " " << c.from;
}
