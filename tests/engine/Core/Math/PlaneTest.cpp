/*
 * Checks how a plane is built from a point and a normal, how it measures signed distance, and
 * where a line meets it.
 */
#include "Math/Plane.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

TEST(Plane, BaseAndNormalGiveTheDistanceAlongTheNormal)
{
    const FPlane P(FVector(0.0, 0.0, 5.0), FVector(0.0, 0.0, 1.0));
    // W is the base point dotted with the normal: 5 * 1 = 5. PlaneDot subtracts it, so a point at
    // height 7 gives 7 - 5 = 2.
    EXPECT_EQ(P.W, 5.0);
    EXPECT_EQ(P.GetNormal(), FVector(0, 0, 1));
    EXPECT_EQ(P.PlaneDot(FVector(1.0, 1.0, 7.0)), 2.0);
    EXPECT_EQ(P.PlaneDot(FVector(9.0, -3.0, 5.0)), 0.0);
    EXPECT_EQ(P.GetOrigin(), FVector(0, 0, 5));

    // The normal is taken as given, not normalised.
    const FPlane Unscaled(FVector(1.0, 0.0, 0.0), FVector(2.0, 0.0, 0.0));
    EXPECT_EQ(Unscaled.GetNormal(), FVector(2, 0, 0));
    // W scales with the normal: 1 * 2 = 2.
    EXPECT_EQ(Unscaled.W, 2.0);
    EXPECT_EQ(FPlane(1, 2, 3, 4), FPlane(FVector(1, 2, 3), 4.0));
    EXPECT_EQ(FPlane().W, 0.0);
}

TEST(Plane, LinePlaneIntersectionExtendsTheLine)
{
    const FPlane P(FVector(0.0, 0.0, 10.0), FVector(0.0, 0.0, 1.0));
    // The line climbs 20 and the plane lies at 10, so the hit is halfway: (1, 2, 10).
    EXPECT_TRUE(VectorsNear(FMath::LinePlaneIntersection(FVector(0, 0, 0), FVector(2, 4, 20), P), FVector(1, 2, 10), 1e-12));
    // Beyond the end of the segment: the line is extended.
    EXPECT_TRUE(VectorsNear(FMath::LinePlaneIntersection(FVector(0, 0, 0), FVector(1, 1, 2), P), FVector(5, 5, 10), 1e-12));
}
