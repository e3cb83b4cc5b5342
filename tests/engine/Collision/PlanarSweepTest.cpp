#include "Collision/Planar/PlanarCollision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{
// Expected values below are exact closed forms; the kernel solves them in double precision.
constexpr double Tolerance = 1e-9; // world units and unit-vector components

const double Root2 = std::sqrt(2.0);
const double Root3 = std::sqrt(3.0);

// The character capsule: radius 42, half height 96, so its end circles sit 54 from its centre.
FPlanarShape Character(const FPlanarVector& Center, double AxisAngleDegrees = 0.0)
{
    return FPlanarShape::MakeCapsule(Center, 42.0, 96.0, AxisAngleDegrees);
}

// A wide floor whose top face is at Z = 50.
const FPlanarShape Floor = FPlanarShape::MakeBox({0.0, 0.0}, 500.0, 50.0, 0.0);
// A block with corners at (+-100, +-50).
const FPlanarShape Block = FPlanarShape::MakeBox({0.0, 0.0}, 100.0, 50.0, 0.0);
// The same block turned 30 degrees: its top face normal is (-1/2, sqrt(3)/2).
const FPlanarShape SlantedBlock = FPlanarShape::MakeBox({0.0, 0.0}, 100.0, 50.0, 30.0);
const FPlanarVector SlantedUp(-0.5, 0.5 * Root3);

struct FSweepCase
{
    std::string Name;
    FPlanarShape Moving;
    FPlanarVector Delta;
    FPlanarShape Static;
    bool bHit = false;
    bool bStartPenetrating = false;
    double Time = 1.0;
    FPlanarVector Location;
    FPlanarVector ImpactPoint;
    FPlanarVector Normal;
    FPlanarVector ImpactNormal;
    double PenetrationDepth = 0.0;
};

std::ostream& operator<<(std::ostream& Stream, const FSweepCase& Case)
{
    return Stream << Case.Name;
}

FSweepCase Miss(std::string Name, const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static)
{
    return {std::move(Name), Moving, Delta, Static, false, false, 1.0, Moving.GetCenter() + Delta, {}, {}, {}, 0.0};
}

FSweepCase Contact(std::string Name, const FPlanarShape& Moving, const FPlanarVector& Delta, const FPlanarShape& Static,
                   double Time, const FPlanarVector& ImpactPoint, const FPlanarVector& Normal,
                   const FPlanarVector& ImpactNormal)
{
    return {std::move(Name), Moving, Delta, Static, true, false, Time, Moving.GetCenter() + Delta * Time,
            ImpactPoint, Normal, ImpactNormal, 0.0};
}

FSweepCase StartPenetrating(std::string Name, const FPlanarShape& Moving, const FPlanarVector& Delta,
                            const FPlanarShape& Static, const FPlanarVector& ImpactPoint,
                            const FPlanarVector& Direction, double Depth)
{
    return {std::move(Name), Moving, Delta, Static, true, true, 0.0, Moving.GetCenter(), ImpactPoint, Direction,
            Direction, Depth};
}

FSweepCase CapsuleEndOnCorner()
{
    // The lower end circle (centre 20 above the block's top) meets the corner (-100, 50) from the left.
    const double Reach = std::sqrt(42.0 * 42.0 - 20.0 * 20.0);
    return Contact("CapsuleEndMeetsCornerSideways", Character({-300.0, 124.0}), {300.0, 0.0}, Block,
                   (200.0 - Reach) / 300.0, {-100.0, 50.0}, FPlanarVector(-Reach, 20.0) / 42.0, {-1.0, 0.0});
}

FSweepCase CapsuleOnSlantedFace()
{
    // The lower end circle's centre (0, z) reaches 42 above the face: n . (0, z) = 50 + 42.
    const double EndHeight = 92.0 / SlantedUp.Z;
    const FPlanarVector EndCenter(0.0, EndHeight);
    return Contact("CapsuleLandsOnSlantedFace", Character({0.0, 400.0}), {0.0, -300.0}, SlantedBlock,
                   (400.0 - 54.0 - EndHeight) / 300.0, EndCenter - SlantedUp * 42.0, SlantedUp, SlantedUp);
}

FSweepCase BoxCornerOnSlantedFace()
{
    // The small box's lowest corner along the face normal is (+10, -10) from its centre: n . corner = 50.
    const double CornerHeight = (50.0 + 0.5 * 10.0) / SlantedUp.Z;
    return Contact("BoxCornerLandsOnSlantedFace", FPlanarShape::MakeBox({0.0, 300.0}, 10.0, 10.0, 0.0),
                   {0.0, -300.0}, SlantedBlock, (300.0 - 10.0 - CornerHeight) / 300.0, {10.0, CornerHeight}, SlantedUp,
                   SlantedUp);
}

FSweepCase FlatBoxOnDiamondTop()
{
    // A block turned 45 degrees has its top corner at (0, 50 sqrt 2); the flat box lands on it moving right, so
    // the upper-left face opposes the move most.
    const FPlanarShape Diamond = FPlanarShape::MakeBox({0.0, 0.0}, 50.0, 50.0, 45.0);
    const double Top = 50.0 * Root2;
    return Contact("FlatBoxLandsOnDiamondCorner", FPlanarShape::MakeBox({-20.0, 200.0}, 20.0, 10.0, 0.0),
                   {50.0, -200.0}, Diamond, (190.0 - Top) / 200.0, {0.0, Top}, {0.0, 1.0},
                   FPlanarVector(-1.0, 1.0) / Root2);
}

FSweepCase CircleOnCircle()
{
    // Centres 30 apart at contact; the static circle is round, so its surface normal is the contact normal.
    const double Reach = std::sqrt(30.0 * 30.0 - 15.0 * 15.0);
    const FPlanarVector Normal = FPlanarVector(-Reach, -15.0) / 30.0;
    return Contact("CircleMeetsCircle", FPlanarShape::MakeCircle({-100.0, 0.0}, 10.0), {200.0, 0.0},
                   FPlanarShape::MakeCircle({0.0, 15.0}, 20.0), (100.0 - Reach) / 200.0,
                   FPlanarVector(0.0, 15.0) + Normal * 20.0, Normal, Normal);
}

FSweepCase SlideAlongSlantedFace()
{
    // Placed where CapsuleLandsOnSlantedFace stops, moving along the face: a slide, not a hit.
    const FPlanarVector AtContact(0.0, 54.0 + 92.0 / SlantedUp.Z);
    return Miss("SlidesAlongSlantedFace", Character(AtContact), FPlanarVector(SlantedUp.Z, 0.5) * 10.0, SlantedBlock);
}

const FSweepCase SweepCases[] = {
    Contact("CapsuleLandsOnFlatTop", Character({0.0, 300.0}), {0.0, -300.0}, Floor, 154.0 / 300.0, {0.0, 50.0},
            {0.0, 1.0}, {0.0, 1.0}),
    Contact("CapsuleEndsExactlyAtContact", Character({0.0, 300.0}), {0.0, -154.0}, Floor, 1.0, {0.0, 50.0},
            {0.0, 1.0}, {0.0, 1.0}),
    CapsuleEndOnCorner(),
    // The straight side lies flat on the wall's face over Z 70..178: the contact is its middle.
    Contact("CapsuleSideMeetsWallFace", Character({-300.0, 124.0}), {300.0, 0.0},
            FPlanarShape::MakeBox({0.0, 75.0}, 100.0, 125.0, 0.0), 158.0 / 300.0, {-100.0, 124.0}, {-1.0, 0.0},
            {-1.0, 0.0}),
    // Turned 90 degrees the capsule lands on its whole flat side, 42 below its axis.
    Contact("LyingCapsuleLandsFlat", Character({0.0, 300.0}, 90.0), {0.0, -300.0}, Floor, 208.0 / 300.0, {0.0, 50.0},
            {0.0, 1.0}, {0.0, 1.0}),
    // Its core spans Y 26..134 over a top that ends at 100: the contact is the middle of 26..100.
    Contact("LyingCapsuleOverhangsEdge", Character({80.0, 300.0}, 90.0), {0.0, -300.0}, Block, 208.0 / 300.0,
            {63.0, 50.0}, {0.0, 1.0}, {0.0, 1.0}),
    CapsuleOnSlantedFace(),
    BoxCornerOnSlantedFace(),
    FlatBoxOnDiamondTop(),
    CircleOnCircle(),
    Miss("CapsulePassesAbove", Character({-300.0, 200.0}), {600.0, 0.0}, Floor),
    Miss("CapsuleStopsShort", Character({0.0, 300.0}), {0.0, -100.0}, Floor),
    Miss("CapsuleMovesAwayWhileTouching", Character({0.0, 146.0}), {0.0, 10.0}, Floor),
    Miss("CapsuleSlidesWhileTouching", Character({0.0, 146.0}), {10.0, 0.0}, Floor),
    SlideAlongSlantedFace(),
    // Level with the block's top, the end circle only grazes its corner and slides on over the top.
    Miss("CapsuleSlidesOntoFlushTop", Character({-300.0, 146.0}), {600.0, 0.0}, Block),
    Contact("CapsuleMovesIntoWhileTouching", Character({0.0, 146.0}), {0.0, -10.0}, Floor, 0.0, {0.0, 50.0},
            {0.0, 1.0}, {0.0, 1.0}),
    // The end circle's centre is 37 above the top: 5 into it.
    StartPenetrating("CapsuleStartsOverlappingTop", Character({0.0, 141.0}), {0.0, -10.0}, Floor, {0.0, 50.0},
                     {0.0, 1.0}, 5.0),
    // The core itself is inside: out through the top (116) rather than the bottom (176).
    StartPenetrating("CapsuleStartsDeepInside", Character({0.0, 30.0}), {10.0, 0.0}, Floor, {0.0, 50.0}, {0.0, 1.0},
                     116.0),
    StartPenetrating("ZeroMoveWhileOverlapping", Character({0.0, 141.0}), {0.0, 0.0}, Floor, {0.0, 50.0},
                     {0.0, 1.0}, 5.0),
    Miss("ZeroMoveApart", Character({0.0, 300.0}), {0.0, 0.0}, Floor),
    Miss("ZeroMoveWhileTouching", Character({0.0, 146.0}), {0.0, 0.0}, Floor),
};

void ExpectNear(const FPlanarVector& Actual, const FPlanarVector& Expected, const char* What)
{
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What << ".Y";
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What << ".Z";
}

class PlanarSweep : public testing::TestWithParam<FSweepCase>
{
};

TEST_P(PlanarSweep, StopsAtTheExpectedContact)
{
    const FSweepCase& Case = GetParam();
    const FPlanarHit Hit = PlanarCollision::Sweep(Case.Moving, Case.Delta, Case.Static);
    ASSERT_EQ(Hit.bBlockingHit, Case.bHit);
    EXPECT_EQ(Hit.bStartPenetrating, Case.bStartPenetrating);
    EXPECT_NEAR(Hit.Time, Case.Time, Tolerance);
    ExpectNear(Hit.Location, Case.Location, "Location");
    if (!Case.bHit)
    {
        return;
    }
    ExpectNear(Hit.ImpactPoint, Case.ImpactPoint, "ImpactPoint");
    ExpectNear(Hit.Normal, Case.Normal, "Normal");
    ExpectNear(Hit.ImpactNormal, Case.ImpactNormal, "ImpactNormal");
    EXPECT_NEAR(Hit.PenetrationDepth, Case.PenetrationDepth, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, PlanarSweep, testing::ValuesIn(SweepCases),
                         [](const testing::TestParamInfo<FSweepCase>& Info) { return Info.param.Name; });
} // namespace

namespace
{
// A move that ends at contact leaves the character touching: the next move along the face slides freely,
// the next move into it stops at once without penetrating, and the next move away is free. Checked on
// slopes of many angles far from the origin, where stage coordinates carry the most rounding.
TEST(PlanarSweepChain, ContactReportedByOneSweepIsTouchingForTheNext)
{
    const FPlanarVector FarAway(98765.4321, 54321.9876);
    for (double Angle = -60.0; Angle <= 60.0; Angle += 7.5)
    {
        SCOPED_TRACE(testing::Message() << "slope " << Angle);
        const FPlanarShape Slope = FPlanarShape::MakeBox(FarAway, 2000.0, 50.0, Angle);
        const FPlanarHit Landing = PlanarCollision::Sweep(Character(FarAway + FPlanarVector(13.0, 400.0)),
                                                          {0.0, -500.0}, Slope);
        ASSERT_TRUE(Landing.bBlockingHit);
        ASSERT_FALSE(Landing.bStartPenetrating);

        const FPlanarShape Standing = Character(Landing.Location);
        const FPlanarVector Along = Landing.ImpactNormal.Perp() * 25.0;
        EXPECT_FALSE(PlanarCollision::Sweep(Standing, Along, Slope).bBlockingHit);
        EXPECT_FALSE(PlanarCollision::Sweep(Standing, -Along, Slope).bBlockingHit);
        EXPECT_FALSE(PlanarCollision::Sweep(Standing, Landing.Normal * 5.0, Slope).bBlockingHit);
        const FPlanarHit Pressing = PlanarCollision::Sweep(Standing, {0.0, -5.0}, Slope);
        EXPECT_TRUE(Pressing.bBlockingHit);
        EXPECT_FALSE(Pressing.bStartPenetrating);
        EXPECT_EQ(Pressing.Time, 0.0);
        EXPECT_FALSE(PlanarCollision::Overlap(Standing, Slope));
    }
}
} // namespace

namespace
{
void ExpectSameBits(const FPlanarHit& Actual, const FPlanarHit& Expected, const std::string& What)
{
    const auto SameBits = [](double A, double B) { return FPlanarVector::IsSameBits({A, 0.0}, {B, 0.0}); };
    EXPECT_EQ(Actual.bBlockingHit, Expected.bBlockingHit) << What;
    EXPECT_EQ(Actual.bStartPenetrating, Expected.bStartPenetrating) << What;
    EXPECT_TRUE(SameBits(Actual.Time, Expected.Time)) << What << " Time";
    EXPECT_TRUE(FPlanarVector::IsSameBits(Actual.Location, Expected.Location)) << What << " Location";
    EXPECT_TRUE(FPlanarVector::IsSameBits(Actual.ImpactPoint, Expected.ImpactPoint)) << What << " ImpactPoint";
    EXPECT_TRUE(FPlanarVector::IsSameBits(Actual.Normal, Expected.Normal)) << What << " Normal";
    EXPECT_TRUE(FPlanarVector::IsSameBits(Actual.ImpactNormal, Expected.ImpactNormal)) << What << " ImpactNormal";
    EXPECT_TRUE(SameBits(Actual.PenetrationDepth, Expected.PenetrationDepth)) << What << " PenetrationDepth";
}

// One merge order kept per static shape while moving shapes of every kind sweep against it in turn (capsules
// at angles whose edges fall between other static edges, upside down, circles, points, boxes), each from two
// places: a kept order is used only for a moving shape it fits, and every hit is what a sweep without one gives,
// bit for bit.
TEST(PlanarSweepKeptOrder, GivesWhatAFreshMergeGives)
{
    const FPlanarShape Statics[] = {Floor, SlantedBlock, FPlanarShape::MakeBox({0.0, 0.0}, 50.0, 50.0, 45.0),
                                    Character({0.0, 0.0}, 90.0), FPlanarShape::MakeCircle({0.0, 15.0}, 20.0)};
    const FPlanarVector Above(30.0, 220.0);
    const FPlanarShape Movers[] = {
        Character(Above),
        Character(Above, 30.0),
        Character(Above, 0.0),
        Character(Above, -30.0),
        Character(Above, 60.0),
        Character(Above, 180.0),
        Character(Above, 90.0),
        FPlanarShape::MakeCircle(Above, 10.0),
        FPlanarShape::MakePoint(Above),
        FPlanarShape::MakeBox(Above, 10.0, 10.0, 0.0),
        FPlanarShape::MakeBox(Above, 10.0, 20.0, 45.0),
        Character(Above, 30.0),
    };
    const FPlanarVector Deltas[] = {{0.0, -300.0}, {250.0, -250.0}, {-100.0, 0.0}};
    for (const FPlanarShape& Static : Statics)
    {
        const FPlanarEdgeNormals StaticNormals = FPlanarEdgeNormals::Of(Static);
        FPlanarMinkowskiDifference::FMergeOrder Order;
        for (int32 Index = 0; Index < int32(std::size(Movers)); ++Index)
        {
            for (const FPlanarVector& Offset : {FPlanarVector(), FPlanarVector(64.0, -32.0)})
            {
                const FPlanarShape Moving = Movers[Index].Translated(Offset);
                const FPlanarEdgeNormals MovingNormals = FPlanarEdgeNormals::Of(Moving);
                for (const FPlanarVector& Delta : Deltas)
                {
                    const FPlanarHit Kept =
                        PlanarCollision::Sweep(Moving, Delta, Static, &StaticNormals, &MovingNormals, &Order);
                    ExpectSameBits(Kept, PlanarCollision::Sweep(Moving, Delta, Static), "mover " + std::to_string(Index));
                }
            }
        }
    }
}
} // namespace
