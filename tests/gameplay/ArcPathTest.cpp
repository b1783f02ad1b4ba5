// The preview path: ballistic points, the ray-cast schedule and the cut.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/ArcPath.h"

using eng::Vector3;

namespace {

TEST(ArcPath, StraightUpRisesToTheBallisticPeak) {
    std::vector<Vector3> pts(ArcPath::kPointCount);
    const Vector3 p0{0.3f, -0.8f, 0};
    int cut = ArcPath::Compute(p0, {0, 5}, -9.81f, nullptr, pts.data());
    EXPECT_EQ(cut, -1);
    float top = -1e9f;
    for (const auto& p : pts) {
        EXPECT_FLOAT_EQ(p.x, p0.x);
        EXPECT_FLOAT_EQ(p.z, 0.01f);
        top = std::max(top, p.y - p0.y);
    }
    EXPECT_NEAR(top, 25.0f / (2 * 9.81f), 2e-3);  // about 1.27
    // t advances 0.01 per point (summed in float): the last point is near t = 9.99.
    EXPECT_NEAR(pts[999].y - p0.y, 5 * 9.99f - 0.5f * 9.81f * 9.99f * 9.99f, 5e-2);
}

TEST(ArcPath, CastsAtZeroAndFromTwoOnAndRepeatsTheCut) {
    std::vector<int> castAt;
    std::vector<float> lengths;
    int call = 0;
    // Records the schedule; reports a hit at the third cast.
    ArcPath::RayCast cast = [&](Vector3 o, Vector3 d, float dist, Vector3* hit) {
        castAt.push_back(call++);
        lengths.push_back(dist);
        if (castAt.size() == 3) {
            *hit = o + d * 0.5f;
            return true;
        }
        return false;
    };
    std::vector<Vector3> pts(ArcPath::kPointCount);
    int cut = ArcPath::Compute({0, 0, 0}, {3, 4}, -9.81f, cast, pts.data());
    // Casts at i = 0, 2, 3: the hit at the third one cuts at i = 3.
    EXPECT_EQ(cut, 3);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 0.01f, 1e-6);  // i = 0 only spans the step out of the plane
    for (int j = 4; j < ArcPath::kPointCount; ++j) ASSERT_EQ(pts[j], pts[3]);
}

TEST(ArcPath, ObstacleAtTheStartCutsAtTwoAtTheEarliest) {
    // A wall that every cast in the plane reports: the first cut lands on i = 2.
    ArcPath::RayCast cast = [](Vector3 o, Vector3 d, float, Vector3* hit) {
        if (d.x == 0 && d.y == 0) return false;  // the i = 0 cast runs along z only
        *hit = o;
        return true;
    };
    std::vector<Vector3> pts(ArcPath::kPointCount);
    EXPECT_EQ(ArcPath::Compute({0, 0, 0}, {3, 4}, -9.81f, cast, pts.data()), 2);
}

}  // namespace
