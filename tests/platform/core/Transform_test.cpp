/*
 * Checks the transform hierarchy with poses worked out by hand: local values are set on parents
 * and children, then world positions, angles and scales are read back. Reparenting is tried both
 * ways, keeping the world pose and resetting to the parent's origin. A last test takes Euler
 * angles through a quaternion and back.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
class TransformTest : public testing_support::EngineFixture {};
}  // namespace

TEST_F(TransformTest, WorldAndLocalRoundTripUnderRotatedScaledParents) {
    auto* root = GameObject::Create("root");
    root->transform()->localPosition = {1, 2, 0};
    root->transform()->localRotation = Quaternion::Euler(0, 0, 90);
    root->transform()->localScale = {2, 2, 1};
    auto* mid = GameObject::Create("mid", root->transform());
    mid->transform()->localPosition = {0.5f, 0, 0};
    mid->transform()->localRotation = Quaternion::Euler(0, 0, -45);
    auto* leaf = GameObject::Create("leaf", mid->transform());
    leaf->transform()->localPosition = {1, 0, 0};

    // root: x axis -> +y, scaled 2; mid sits at (1, 3); leaf one local unit along mid's x.
    ExpectNear(mid->transform()->position(), {1, 3, 0});
    // The leaf's direction in the world is 90 - 45 = 45 degrees and its length is 2 from the
    // root's scale, so each component is 2 * sqrt(0.5) = 1.414.
    float s = 2.0f * std::sqrt(0.5f);
    ExpectNear(leaf->transform()->position(), {1 + s, 3 + s, 0});
    EXPECT_NEAR(leaf->transform()->eulerAngles().z, 45.0f, 1e-3f);

    Vector3 target{-0.25f, 0.75f, 0.5f};
    leaf->transform()->SetPosition(target);
    ExpectNear(leaf->transform()->position(), target);
    ExpectNear(leaf->transform()->InverseTransformPoint(target), {0, 0, 0});
    ExpectNear(mid->transform()->TransformPoint(leaf->transform()->localPosition), target);
    ExpectNear(leaf->transform()->right(), {std::sqrt(0.5f), std::sqrt(0.5f), 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrResets) {
    auto* a = GameObject::Create("a");
    a->transform()->localPosition = {3, 0, 0};
    a->transform()->localRotation = Quaternion::Euler(0, 0, 30);
    a->transform()->localScale = {2, 2, 2};
    auto* b = GameObject::Create("b");
    b->transform()->localPosition = {1, 1, 0};
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 0});
    // World scale stays 1 under a parent scaled by 2, so the local scale has to become 0.5.
    ExpectNear(b->transform()->lossyScale(), {1, 1, 1});
    EXPECT_EQ(a->transform()->Find("b"), b->transform());

    a->layer = 5;
    auto* c = GameObject::Create("c");
    c->transform()->localPosition = {9, 9, 9};
    AddChild(a, c);
    EXPECT_EQ(c->layer, 5);
    ExpectNear(c->transform()->localPosition, {0, 0, 0});
    ExpectNear(c->transform()->position(), {3, 0, 0});
    EXPECT_EQ(a->transform()->Find("c"), c->transform());
}

TEST(QuaternionTest, EulerRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 90}, Vector3{10, 20, 30}, Vector3{0, 180, 0}, Vector3{350, 5, 271}}) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Rotated axes are compared instead of angles, because different Euler triples can
        // describe the same rotation.
        for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) ExpectNear(q * v, back * v);
    }
}
