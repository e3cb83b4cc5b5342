/*
 * Checks two queries on pairs of planar shapes: the shortest way to push one out of the other, and
 * the closest points between them. Each query has a table of hand-worked cases and a parameterised
 * test that runs once per row. The two share a sign rule: the direction or normal points from the
 * second shape towards the first. The tables copy the shared floor and block, so those must stay
 * defined above them, as objects in one source file are initialised from top to bottom.
 */
#include "Collision/Planar/PlanarCollision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{
constexpr double Tolerance = 1e-9; // world units and unit-vector components

// Sizes are half extents: the floor's top is at Z = 50 and its ends at Y = -500 and 500. The block
// below has the same top, but its sides are at -100 and 100.
const FPlanarShape Floor = FPlanarShape::MakeBox({0.0, 0.0}, 500.0, 50.0, 0.0);
const FPlanarShape Block = FPlanarShape::MakeBox({0.0, 0.0}, 100.0, 50.0, 0.0);

// An upright capsule with radius 42 and half height 96, so its lowest point is 96 under the centre
// and its sides are 42 away.
FPlanarShape Character(const FPlanarVector& Center)
{
    return FPlanarShape::MakeCapsule(Center, 42.0, 96.0, 0.0);
}

// Direction is the unit vector along which Moving leaves Static, and Depth is how far it has to
// go. Depth is 0 when the shapes don't overlap, but a direction is expected even then.
struct FPenetrationCase
{
    std::string Name;
    FPlanarShape Moving;
    FPlanarShape Static;
    bool bOverlapping = false;
    double Depth = 0.0;
    FPlanarVector Direction;
};

std::ostream& operator<<(std::ostream& Stream, const FPenetrationCase& Case)
{
    return Stream << Case.Name;
}

FPenetrationCase CircleIntoSlantedFace()
{
    // The centre sits 55 out along the turned top face's normal: 50 to the face, so 5 of its 10 are inside.
    const FPlanarVector Up(-0.5, 0.5 * std::sqrt(3.0));
    // Turning the box by 30 degrees takes its top normal to (-sin 30, cos 30), which is Up. The
    // centre lies over the middle of that face, so the face is nearest and not a corner.
    return {"CircleIntoSlantedFace", FPlanarShape::MakeCircle(Up * 55.0, 10.0),
            FPlanarShape::MakeBox({0.0, 0.0}, 100.0, 50.0, 30.0), true, 5.0, Up};
}

// In the first row the capsule's bottom is at 141 - 96 = 45, 5 under the top. With its core
// inside, the bottom is at -66 and the way up is 116, still shorter than leaving by an end. At 146
// the bottom is exactly at 50, and touching counts as apart.
const FPenetrationCase PenetrationCases[] = {
    {"CapsuleIntoTop", Character({0.0, 141.0}), Floor, true, 5.0, {0.0, 1.0}},
    {"CapsuleIntoSide", Character({-140.0, 0.0}), Block, true, 2.0, {-1.0, 0.0}},
    {"CapsuleCoreInside", Character({0.0, 30.0}), Floor, true, 116.0, {0.0, 1.0}},
    // Overlapping 5 across and 15 down: the shorter way out is sideways.
    {"BoxCornerIntoBox", FPlanarShape::MakeBox({105.0, 45.0}, 10.0, 10.0, 0.0), Block, true, 5.0, {1.0, 0.0}},
    {"BoxLyingOnBoxFace", FPlanarShape::MakeBox({0.0, 55.0}, 10.0, 10.0, 0.0), Block, true, 5.0, {0.0, 1.0}},
    CircleIntoSlantedFace(),
    // Coincident centres have no preferred way out: the kernel pushes up.
    {"ConcentricCircles", FPlanarShape::MakeCircle({3.0, 4.0}, 2.0), FPlanarShape::MakeCircle({3.0, 4.0}, 5.0), true,
     7.0, {0.0, 1.0}},
    {"TouchingIsNotOverlapping", Character({0.0, 146.0}), Floor, false, 0.0, {0.0, 1.0}},
    {"ApartStillGivesTheWayOut", Character({-300.0, 0.0}), Block, false, 0.0, {-1.0, 0.0}},
};

class PlanarPenetration : public testing::TestWithParam<FPenetrationCase>
{
};

TEST_P(PlanarPenetration, FindsTheShortestWayOut)
{
    const FPenetrationCase& Case = GetParam();
    const FPlanarPenetration Penetration = PlanarCollision::ComputePenetration(Case.Moving, Case.Static);
    EXPECT_EQ(Penetration.bOverlapping, Case.bOverlapping);
    // The yes-or-no query must agree with the full one, above all on the touching case.
    EXPECT_EQ(PlanarCollision::Overlap(Case.Moving, Case.Static), Case.bOverlapping);
    EXPECT_NEAR(Penetration.Depth, Case.Depth, Tolerance);
    EXPECT_NEAR(Penetration.Direction.Y, Case.Direction.Y, Tolerance);
    EXPECT_NEAR(Penetration.Direction.Z, Case.Direction.Z, Tolerance);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, PlanarPenetration, testing::ValuesIn(PenetrationCases),
                         [](const testing::TestParamInfo<FPenetrationCase>& Info) { return Info.param.Name; });

// In each row PointOnA - PointOnB equals Separation times Normal, which is a quick check for a new
// one.
struct FDistanceCase
{
    std::string Name;
    FPlanarShape A;
    FPlanarShape B;
    double Separation = 0.0;
    FPlanarVector PointOnA;
    FPlanarVector PointOnB;
    FPlanarVector Normal;
};

std::ostream& operator<<(std::ostream& Stream, const FDistanceCase& Case)
{
    return Stream << Case.Name;
}

// For the circles, the centres are 5 apart and both radii are 1, which leaves 3. The unit
// direction is (0.6, 0.8), so A's point is (3 - 0.6, 4 - 0.8) = (2.4, 3.2).
const FDistanceCase DistanceCases[] = {
    {"CapsuleAboveFloor", Character({0.0, 166.0}), Floor, 20.0, {0.0, 70.0}, {0.0, 50.0}, {0.0, 1.0}},
    {"CirclesOnADiagonal", FPlanarShape::MakeCircle({3.0, 4.0}, 1.0), FPlanarShape::MakeCircle({0.0, 0.0}, 1.0), 3.0,
     {2.4, 3.2}, {0.6, 0.8}, {0.6, 0.8}},
    {"BoxCornerToBoxCorner", FPlanarShape::MakeBox({5.0, 5.0}, 1.0, 1.0, 0.0),
     FPlanarShape::MakeBox({0.0, 0.0}, 1.0, 1.0, 0.0), 3.0 * std::sqrt(2.0), {4.0, 4.0}, {1.0, 1.0},
     FPlanarVector(1.0, 1.0) / std::sqrt(2.0)},
    // Overlapping: the separation is the negative depth and the points are the deepest pair.
    {"CapsuleSunkIntoFloor", Character({0.0, 141.0}), Floor, -5.0, {0.0, 45.0}, {0.0, 50.0}, {0.0, 1.0}},
};

class PlanarDistance : public testing::TestWithParam<FDistanceCase>
{
};

TEST_P(PlanarDistance, FindsTheClosestPoints)
{
    const FDistanceCase& Case = GetParam();
    const FPlanarDistance Result = PlanarCollision::Distance(Case.A, Case.B);
    EXPECT_NEAR(Result.Separation, Case.Separation, Tolerance);
    EXPECT_NEAR(Result.PointOnA.Y, Case.PointOnA.Y, Tolerance);
    EXPECT_NEAR(Result.PointOnA.Z, Case.PointOnA.Z, Tolerance);
    EXPECT_NEAR(Result.PointOnB.Y, Case.PointOnB.Y, Tolerance);
    EXPECT_NEAR(Result.PointOnB.Z, Case.PointOnB.Z, Tolerance);
    // The normal doesn't flip when the shapes overlap: the sunk capsule still has (0, 1), and the
    // sign of the separation alone tells the two states apart.
    EXPECT_NEAR(Result.Normal.Y, Case.Normal.Y, Tolerance);
    EXPECT_NEAR(Result.Normal.Z, Case.Normal.Z, Tolerance);
    // Swapping the shapes keeps the gap and flips the normal.
    const FPlanarDistance Swapped = PlanarCollision::Distance(Case.B, Case.A);
    EXPECT_NEAR(Swapped.Separation, Case.Separation, Tolerance);
    EXPECT_NEAR(Swapped.Normal.Y, -Case.Normal.Y, Tolerance);
    EXPECT_NEAR(Swapped.Normal.Z, -Case.Normal.Z, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanarDistance, testing::ValuesIn(DistanceCases),
                         [](const testing::TestParamInfo<FDistanceCase>& Info) { return Info.param.Name; });
} // namespace
