/*
 * Builds boxes, capsules and circles through the FPlanarShape factories and compares their
 * vertices, radius, bounds and centre with values worked out by hand. A shape is treated as a core
 * of one, two or four vertices plus a radius, so a capsule's vertices are the ends of its inner
 * segment, not its tips. Vertex order is part of what is checked: expectations go by index, and
 * the signed area must come out positive.
 */
#include "Collision/Planar/PlanarShape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Tolerance = 1e-12; // world units

void ExpectVertex(const FPlanarShape& Shape, int32 Index, const FPlanarVector& Expected)
{
    EXPECT_NEAR(Shape.GetVertex(Index).Y, Expected.Y, Tolerance) << "vertex " << Index;
    EXPECT_NEAR(Shape.GetVertex(Index).Z, Expected.Z, Tolerance) << "vertex " << Index;
}

// Shoelace sum over the closed vertex loop: positive when the vertices run counter-clockwise from
// Y toward Z, negative when clockwise, zero for a point or a segment.
double SignedArea(const FPlanarShape& Shape)
{
    double TwiceArea = 0.0;
    for (int32 Index = 0; Index < Shape.GetNumVertices(); ++Index)
    {
        const int32 Next = (Index + 1) % Shape.GetNumVertices();
        TwiceArea += FPlanarVector::Cross(Shape.GetVertex(Index), Shape.GetVertex(Next));
    }
    return 0.5 * TwiceArea;
}

TEST(PlanarShape, PositiveBoxAngleTurnsYTowardZAndKeepsCounterClockwiseOrder)
{
    const FPlanarShape Box = FPlanarShape::MakeBox({10.0, 20.0}, 2.0, 1.0, 90.0);
    ASSERT_EQ(Box.GetNumVertices(), 4);
    // Turned a quarter, the box's own +Y half extent now points up.
    ExpectVertex(Box, 0, {11.0, 18.0});
    ExpectVertex(Box, 1, {11.0, 22.0});
    ExpectVertex(Box, 2, {9.0, 22.0});
    ExpectVertex(Box, 3, {9.0, 18.0});
    EXPECT_GT(SignedArea(FPlanarShape::MakeBox({0.0, 0.0}, 3.0, 1.0, -73.0)), 0.0);
    // Half extents 3 and 1 give a 6 by 2 box, so area 12 whatever the angle or centre.
    EXPECT_NEAR(SignedArea(FPlanarShape::MakeBox({5.0, 5.0}, 3.0, 1.0, 30.0)), 12.0, 1e-9);
}

TEST(PlanarShape, CapsuleAxisIsUprightAtZeroAndAlongYAtNinety)
{
    // The half height includes the rounded end, so the core reaches 96 - 42 = 54 each way from Z =
    // 100: 46 and 154.
    const FPlanarShape Upright = FPlanarShape::MakeCapsule({0.0, 100.0}, 42.0, 96.0, 0.0);
    ASSERT_EQ(Upright.GetNumVertices(), 2);
    ExpectVertex(Upright, 0, {0.0, 46.0});
    ExpectVertex(Upright, 1, {0.0, 154.0});
    EXPECT_EQ(Upright.GetRadius(), 42.0);

    const FPlanarShape Lying = FPlanarShape::MakeCapsule({0.0, 100.0}, 42.0, 96.0, 90.0);
    ExpectVertex(Lying, 0, {54.0, 100.0});
    ExpectVertex(Lying, 1, {-54.0, 100.0});

    const FPlanarShape Tilted = FPlanarShape::MakeCapsule({0.0, 0.0}, 10.0, 30.0, 30.0);
    // The core reaches 30 - 10 = 20; a positive angle turns the upper end toward -Y, giving Y =
    // -20 sin 30 = -10.
    ExpectVertex(Tilted, 1, {-10.0, 20.0 * std::cos(30.0 * 3.14159265358979323846 / 180.0)});
}

TEST(PlanarShape, DegenerateSizesCollapseTheCore)
{
    // A radius above the half height leaves no core length, and a negative extent or radius counts
    // as zero.
    EXPECT_EQ(FPlanarShape::MakeCapsule({0.0, 0.0}, 50.0, 40.0, 0.0).GetNumVertices(), 1);
    EXPECT_EQ(FPlanarShape::MakeBox({0.0, 0.0}, 10.0, 0.0, 15.0).GetNumVertices(), 2);
    EXPECT_EQ(FPlanarShape::MakeBox({0.0, 0.0}, -1.0, 0.0, 15.0).GetNumVertices(), 1);
    EXPECT_EQ(FPlanarShape::MakeCircle({0.0, 0.0}, -3.0).GetRadius(), 0.0);
}

// A capsule placed from its core's half axis keeps both ends only when they lie more than the touch distance
// apart, wherever it stands (the same test as every other core vertex).
TEST(PlanarShape, CapsuleCoreKeepsBothEndsOnlyBeyondTheTouchDistance)
{
    struct FCase
    {
        FPlanarVector Center;
        FPlanarVector CoreHalfAxis;
        int32 NumVertices;
    };
    // The ends lie two half axes apart, so 0.4 gives 0.8 touch distances and one vertex, 0.6 gives
    // 1.2 and two.
    const FCase Cases[] = {
        {{0.0, 0.0}, {0.0, 0.4 * PlanarTolerances::TouchDistance}, 1},
        {{0.0, 0.0}, {0.0, 0.6 * PlanarTolerances::TouchDistance}, 2},
        {{-3.0e4, 1.0e5}, {0.4 * PlanarTolerances::TouchDistance, 0.0}, 1},
        {{-3.0e4, 1.0e5}, {0.6 * PlanarTolerances::TouchDistance, 0.0}, 2},
        {{7.0, -2.0}, {0.0, 0.0}, 1},
    };
    for (const FCase& Case : Cases)
    {
        const FPlanarShape Capsule = FPlanarShape::MakeCapsuleAround(Case.Center, 42.0, Case.CoreHalfAxis);
        ASSERT_EQ(Capsule.GetNumVertices(), Case.NumVertices) << Case.Center.Y << ", " << Case.CoreHalfAxis.Y;
        // A collapsed core keeps its first end as the vertex, not the midpoint, while GetCenter
        // still returns the given centre.
        EXPECT_EQ(Capsule.GetVertex(0), Case.Center - Case.CoreHalfAxis);
        EXPECT_EQ(Capsule.GetBounds().Min.Y, Capsule.GetVertex(0).Y - 42.0); // the lower end, grown by the radius
        EXPECT_EQ(Capsule.GetCenter(), Case.Center);
    }
}

TEST(PlanarShape, BoundsCoverTheRoundingAndFollowTranslation)
{
    // Lying down, the capsule reaches 54 + 42 = 96 along Y and 42 along Z, then shifts by (10,
    // -5).
    const FPlanarShape Capsule = FPlanarShape::MakeCapsule({0.0, 0.0}, 42.0, 96.0, 90.0).Translated({10.0, -5.0});
    const FPlanarBounds Bounds = Capsule.GetBounds();
    EXPECT_NEAR(Bounds.Min.Y, -86.0, Tolerance);
    EXPECT_NEAR(Bounds.Max.Y, 106.0, Tolerance);
    EXPECT_NEAR(Bounds.Min.Z, -47.0, Tolerance);
    EXPECT_NEAR(Bounds.Max.Z, 37.0, Tolerance);
    EXPECT_EQ(Capsule.GetCenter(), FPlanarVector(10.0, -5.0));
}
} // namespace
