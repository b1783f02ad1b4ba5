/*
 * Checks which colliders a ray reports, at what distance and under which limits. The scenes are
 * thin boxes along the x axis, so the expected hit is a box's near face, its centre less half its
 * width. The rays are cast straight after the boxes are placed or moved, without a physics step in
 * between.
 */
#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, RaycastSeesOnlySolidsOnTheMaskedLayers) {
    Box("Trigger", {0.2f, 0, 0}, {0.05f, 0.5f}, 0, true, 0);
    Box("OtherLayer", {0.4f, 0, 0}, {0.05f, 0.5f}, 0, false, 8);
    GameObject* solid = Box("Solid", {0.6f, 0, 0}, {0.05f, 0.5f}, 0, false, 0);
    RaycastHit hit;
    // The trigger is on the masked layer and nearer, yet is passed over; the second box is left
    // out by its layer. The hit is the solid's near face, 0.6 - 0.025 = 0.575.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2, &hit, 1u << 0));
    EXPECT_EQ(hit.collider, solid->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.transform(), solid->transform());
    EXPECT_NEAR(hit.point.x, 0.575f, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.575f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2, &hit, (1u << 0) | (1u << 8)));
    EXPECT_EQ(hit.collider->gameObject()->name, "OtherLayer");
}

// The near face is at 0.575, so a length of 0.5 falls short and 0.6 reaches it.
TEST_F(PhysicsTest, RaycastLimits) {
    Box("Solid", {0.6f, 0, 0}, {0.05f, 0.5f});
    struct Case {
        Vector3 origin, dir;
        float distance;
        bool hits;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 0.5f, false},  // too short
        {{0, 0, 0}, {5, 0, 0}, 0.6f, true},   // direction need not be normalised
        {{0, 0, 0}, {-1, 0, 0}, 2, false},    // wrong way
        {{0.6f, 0, 0}, {1, 0, 0}, 2, false},  // starting inside
        {{0, 0, 0}, {0, 0, 1}, 2, false},     // along the view axis
        {{0, 0, 0}, {0, 0, 0}, 2, false},     // no direction
        {{0, 0, 0}, {1, 0, 0}, -1, false},    // negative distance
        {{0, 0, 0}, {1, 0, 0}, 1e30f, true},  // practically infinite
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::Raycast(c.origin, c.dir, c.distance), c.hits)
            << c.dir.x << "," << c.dir.z << " d=" << c.distance;
}

TEST_F(PhysicsTest, RaycastSeesObjectsPlacedInTheSameFrame) {
    GameObject* block = Box("Block", {0, 0, 0}, {0.1f, 0.1f});
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 2));
    StepFrames(1);
    block->transform()->localPosition = {0, 1, 0};  // moved after the step, before the cast
    // The block is 0.1 high and has moved up by 1, so a hit here would mean the cast still used
    // the place from the last step.
    EXPECT_FALSE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 2));
    EXPECT_TRUE(Physics::Raycast({-1, 1, 0}, {1, 0, 0}, 2));
}

}  // namespace
}  // namespace physics_test
