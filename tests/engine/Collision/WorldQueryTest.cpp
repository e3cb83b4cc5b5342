// The world's scene queries: contact times and points in closed form, start penetrations, traces, rotations of
// query shapes, and which components a query meets.

#include "WorldCollisionFixture.h"

#include <functional>
#include <ostream>
#include <string>

using namespace CollisionTest;

namespace
{
// Contacts are exact in double precision; a hit's Time is a float.
constexpr double Tolerance = 1e-6;     // world units and unit-vector components
// Expected times are worked out in double, so the margin has to cover the rounding of Time to
// float: near 1 a float's steps are about 6e-8, well inside 1e-6.
constexpr double TimeTolerance = 1e-6; // fraction of the query

const double Root3 = std::sqrt(3.0);

class WorldQueryTest : public FWorldFixture
{
};

// Time, Distance and Location describe one contact in three ways: the capsule's centre stops 88
// above the face, after 112 of the 200 units, which is a Time of 0.56.
TEST_F(WorldQueryTest, CapsuleSweptDownLandsOnAFlatFace)
{
    AddFloor();
    FHitResult Hit;
    ASSERT_TRUE(SweepCharacter(Hit, FVector(0.0, 0.0, 200.0), FVector(0.0, 0.0, 0.0)));

    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_NEAR(Hit.Time, (200.0 - 88.0) / 200.0, TimeTolerance);
    EXPECT_NEAR(Hit.Distance, 112.0, 1e-4);
    // The query reports the exact contact position. The 0.1 gap that the slide tests expect
    // belongs to the movement component's move, not to the sweep.
    ExpectNear(Hit.Location, FVector(0.0, 0.0, 88.0), Tolerance);
    ExpectNear(Hit.ImpactPoint, FVector(0.0, 0.0, 0.0), Tolerance);
    ExpectNear(Hit.Normal, FVector(0.0, 0.0, 1.0), Tolerance);
    ExpectNear(Hit.ImpactNormal, FVector(0.0, 0.0, 1.0), Tolerance);
    // The end points are compared exactly because the hit must carry the query's own values, not
    // ones rebuilt from Time and direction.
    EXPECT_EQ(Hit.TraceStart, FVector(0.0, 0.0, 200.0));
    EXPECT_EQ(Hit.TraceEnd, FVector(0.0, 0.0, 0.0));
    EXPECT_TRUE(Hit.BoneName.IsNone());
}

// A hit must identify the component itself and not just its place in the scene, since a place can
// be taken over by a later component.
TEST_F(WorldQueryTest, HitNamesTheComponentAndItsActor)
{
    UBoxComponent* Floor = AddFloor();
    FHitResult Hit;
    ASSERT_TRUE(SweepCharacter(Hit, FVector(0.0, 0.0, 200.0), FVector(0.0, 0.0, 0.0)));
    EXPECT_EQ(Hit.GetComponent(), Floor);
    EXPECT_EQ(Hit.GetActor(), Floor->GetOwner());

    // A floor that comes in where one has gone (and may get its number in the scene) is the one named.
    Floor->GetOwner()->Destroy();
    // The second floor has the same shape and position as the first, so the two hits can differ
    // only in which component they name.
    UBoxComponent* NextFloor = AddFloor();
    FHitResult NextHit;
    ASSERT_TRUE(SweepCharacter(NextHit, FVector(0.0, 0.0, 200.0), FVector(0.0, 0.0, 0.0)));
    EXPECT_EQ(NextHit.GetComponent(), NextFloor);
    EXPECT_EQ(NextHit.GetActor(), NextFloor->GetOwner());
    // The first hit is read again only now, with the new floor already registered: it must give
    // null for the destroyed component and must not resolve to the newcomer.
    EXPECT_EQ(Hit.GetComponent(), nullptr);
    EXPECT_EQ(Hit.GetActor(), nullptr);
}

TEST_F(WorldQueryTest, SweepOntoABoxCornerReportsTheShapeNormalApartFromTheFace)
{
    // A capsule of radius 20 whose lower cap centre passes 12 above the block's top-left corner (-50, 100):
    // it touches the corner with its cap, 16 before the corner along the move.
    AddBox(FVector(0.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0));
    // The lower cap's centre lies 40 - 20 = 20 below the capsule's centre, so a sweep at Z = 132
    // carries it along Z = 112, which is 12 above the corner.
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(20.f, 40.f);
    FHitResult Hit;
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(0.0, -200.0, 132.0), FVector(0.0, 0.0, 132.0),
                                            FQuat::Identity, ECC_Pawn, Capsule));

    // Cap centre and corner are 20 apart at the touch. With 12 of that vertical, sqrt(400 - 144) =
    // 16 is left across, so the centre stops at Y = -50 - 16 = -66, after 134 of 200 units.
    EXPECT_NEAR(Hit.Time, (200.0 - 66.0) / 200.0, TimeTolerance);
    ExpectNear(Hit.Location, FVector(0.0, -66.0, 132.0), Tolerance);
    ExpectNear(Hit.ImpactPoint, FVector(0.0, -50.0, 100.0), Tolerance);
    // Normal points from the contact to the cap's centre: (-16, 12) / 20 = (-0.8, 0.6).
    // ImpactNormal belongs to the box instead, so code that needs the surface's own slope must not
    // read Normal here.
    ExpectNear(Hit.Normal, FVector(0.0, -0.8, 0.6), Tolerance);
    ExpectNear(Hit.ImpactNormal, FVector(0.0, -1.0, 0.0), Tolerance); // the face most against the move
}

TEST_F(WorldQueryTest, BoxTurnedThirtyDegreesAboutX)
{
    // Half extents 100 across and 10 up, turned so that the top face's normal is (0, -1/2, sqrt(3)/2) and the
    // face lies 10 from the centre along it.
    AddBox(FVector::ZeroVector, FVector(50.0, 100.0, 10.0), TurnAboutX(30.0));
    const FVector FaceNormal(0.0, -0.5, 0.5 * Root3);

    FHitResult Trace;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Trace, FVector(0.0, 0.0, 100.0), FVector(0.0, 0.0, -100.0), ECC_Visibility));
    // The line runs along Y = 0, where the face's plane equation reduces to Z * sqrt(3)/2 = 10.
    // That puts the contact at about Z = 11.55 and the Time at about 0.442.
    const double TraceContactZ = 10.0 / (0.5 * Root3);
    EXPECT_NEAR(Trace.Time, (100.0 - TraceContactZ) / 200.0, TimeTolerance);
    ExpectNear(Trace.ImpactPoint, FVector(0.0, 0.0, TraceContactZ), Tolerance);
    ExpectNear(Trace.ImpactNormal, FaceNormal, Tolerance);

    // The capsule's lower cap centre (54 below its centre) touches when 10 + 34 from the face's plane.
    FHitResult Sweep;
    ASSERT_TRUE(SweepCharacter(Sweep, FVector(0.0, 0.0, 300.0), FVector(0.0, 0.0, -100.0)));
    // The same plane equation with 44 in place of 10 gives the cap's centre at about Z = 50.81,
    // and the capsule's own centre 54 higher at about 104.81.
    const double CapCenterZ = 44.0 / (0.5 * Root3);
    EXPECT_NEAR(Sweep.Location.Z, CapCenterZ + 54.0, Tolerance);
    // The contact lies one radius back from the cap's centre against the normal, at about (17,
    // 21.36) in Y and Z. That is well inside the face, so no edge of the box takes part.
    ExpectNear(Sweep.ImpactPoint, FVector(0.0, 0.0, CapCenterZ) - FaceNormal * 34.0, Tolerance);
    // On the inside of a face the shape's normal and the surface's normal agree; they part only at
    // corners.
    ExpectNear(Sweep.Normal, FaceNormal, Tolerance);
    ExpectNear(Sweep.ImpactNormal, FaceNormal, Tolerance);
}

TEST_F(WorldQueryTest, StartInPenetrationReportsDepthAndTheWayOut)
{
    AddFloor();
    const FVector Start(0.0, 0.0, 80.0); // the capsule's bottom 8 under the floor's top
    FHitResult Hit;
    // The sweep runs parallel to the floor, so the overlap at the start is the only thing that can
    // produce a hit. It still makes the query return true.
    ASSERT_TRUE(SweepCharacter(Hit, Start, Start + FVector(0.0, 100.0, 0.0)));

    EXPECT_TRUE(Hit.bStartPenetrating);
    // A blocking result alone does not mean that the move ran up to a surface. Callers that want a
    // usable contact have to ask IsValidBlockingHit, which turns down a start in penetration.
    EXPECT_FALSE(Hit.IsValidBlockingHit());
    EXPECT_EQ(Hit.Time, 0.f);
    // The depth is 88 - 80 = 8 along Normal, the shortest way out. It is not measured along the
    // sweep, which would never leave the floor by going down or up.
    EXPECT_NEAR(Hit.PenetrationDepth, 8.0, 1e-5);
    ExpectNear(Hit.Normal, FVector(0.0, 0.0, 1.0), Tolerance);
    // The query only reports the overlap; Location stays at the start and is not moved out by the
    // depth.
    ExpectNear(Hit.Location, Start, Tolerance);
}

TEST_F(WorldQueryTest, ZeroLengthSweepIsAPenetrationTest)
{
    AddFloor();
    FHitResult Inside;
    EXPECT_TRUE(SweepCharacter(Inside, FVector(0.0, 0.0, 80.0), FVector(0.0, 0.0, 80.0)));
    EXPECT_TRUE(Inside.bStartPenetrating);
    FHitResult Clear;
    // At Z = 90 the capsule's bottom is 2 above the floor, so with no distance to travel there is
    // nothing to report.
    EXPECT_FALSE(SweepCharacter(Clear, FVector(0.0, 0.0, 90.0), FVector(0.0, 0.0, 90.0)));
}

TEST_F(WorldQueryTest, LineTraceHitsWithTheSurfaceNormal)
{
    AddFloor();
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 100.0, 50.0), FVector(0.0, 100.0, -50.0), ECC_Visibility));
    EXPECT_NEAR(Hit.Time, 0.5, TimeTolerance);
    EXPECT_NEAR(Hit.Distance, 50.0, 1e-4);
    // A line has no extent, so the position it stops at and the point it touches are the same; for
    // a swept shape they differ by the shape's reach.
    ExpectNear(Hit.Location, FVector(0.0, 100.0, 0.0), Tolerance);
    ExpectNear(Hit.ImpactPoint, FVector(0.0, 100.0, 0.0), Tolerance);
    EXPECT_EQ(Hit.Normal, Hit.ImpactNormal);
    ExpectNear(Hit.ImpactNormal, FVector(0.0, 0.0, 1.0), Tolerance);
}

TEST_F(WorldQueryTest, LineTraceOntoABoxCornerStillReportsAFaceNormal)
{
    AddBox(FVector(0.0, 0.0, 50.0), FVector(50.0, 50.0, 50.0));
    FHitResult Hit;
    // The line falls one unit for each unit across, so it reaches Y = -50 exactly at Z = 100, the
    // edge shared by the top and the left face.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0.0, -150.0, 200.0), FVector(0.0, 50.0, 0.0), ECC_Visibility));
    ExpectNear(Hit.ImpactPoint, FVector(0.0, -50.0, 100.0), Tolerance);
    EXPECT_EQ(Hit.Normal, Hit.ImpactNormal);
    EXPECT_NEAR(Hit.ImpactNormal.Size(), 1.0, Tolerance);
    // The line meets both faces at the same angle, so either normal is a right answer. What is
    // ruled out is a blend of the two, such as the diagonal a rounded shape would report.
    EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(0.0, -1.0, 0.0), Tolerance) ||
                Hit.ImpactNormal.Equals(FVector(0.0, 0.0, 1.0), Tolerance));
}

TEST_F(WorldQueryTest, MissesEndAtTheTraceEnd)
{
    AddFloor();
    const FVector Start(0.0, 100.0, 300.0);
    const FVector End(0.0, 100.0, 120.0); // the capsule stops 32 above the floor; the line 120 above
    FHitResult Trace;
    EXPECT_FALSE(World->LineTraceSingleByChannel(Trace, Start, End, ECC_Visibility));
    FHitResult Sweep;
    EXPECT_FALSE(SweepCharacter(Sweep, Start, End));
    // A miss fills in the result as well: with Time at 1 and Location at the end, a caller can
    // take Location as the place reached without first asking whether anything was hit.
    for (const FHitResult* Hit : {&Trace, &Sweep})
    {
        EXPECT_FALSE(Hit->bBlockingHit);
        EXPECT_EQ(Hit->Time, 1.f);
        EXPECT_EQ(Hit->TraceStart, Start);
        EXPECT_EQ(Hit->TraceEnd, End);
        EXPECT_EQ(Hit->Location, End);
    }
}

TEST_F(WorldQueryTest, EarliestOfSeveralComponentsWins)
{
    AddFloor();
    // The ledge is added after the floor, so it cannot win by being first in the scene. The
    // capsule reaches it at Z = 138, after 162 of 300 units, and would reach the floor only after
    // 212.
    UBoxComponent* Ledge = AddBox(FVector(0.0, 0.0, 25.0), FVector(50.0, 50.0, 25.0)); // top at 50
    FHitResult Hit;
    ASSERT_TRUE(SweepCharacter(Hit, FVector(0.0, 0.0, 300.0), FVector(0.0, 0.0, 0.0)));
    EXPECT_EQ(Hit.GetComponent(), Ledge);
    EXPECT_NEAR(Hit.Location.Z, 50.0 + 88.0, Tolerance);
}

TEST_F(WorldQueryTest, StartInPenetrationWinsOverAnEarlierTouch)
{
    // The capsule touches a wall it moves into and starts 8 deep in the floor: the penetration is reported.
    AddBox(FVector(0.0, 84.0, 200.0), FVector(50.0, 50.0, 200.0)); // left face at Y = 34, registered first
    // Added second, so the penetration cannot be reported merely because its component came first.
    // The wall's contact is also at the very start of the move, which means that Time alone cannot
    // decide between the two.
    UBoxComponent* Floor = AddFloor();
    FHitResult Hit;
    ASSERT_TRUE(SweepCharacter(Hit, FVector(0.0, 0.0, 80.0), FVector(0.0, 50.0, 80.0)));
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.GetComponent(), Floor);
}

struct FShapeOutlineCase
{
    // Becomes part of the test's name, so it has to be unique within its list and hold only
    // letters, digits and underscores, as GoogleTest requires.
    std::string Name;
    FCollisionShape Shape;
    FQuat Rotation;
    double HalfWidth = 0.0; // the outline's reach along +Y: where it stops against a wall at Y = 100
    double HalfHeight = 0.0; // its reach down: where it lands on the floor at Z = 0
};

// GoogleTest prints a parameter through this operator when a test fails; without it the case would
// show up as raw bytes.
std::ostream& operator<<(std::ostream& Stream, const FShapeOutlineCase& Case)
{
    return Stream << Case.Name;
}

class QueryShapeOutlineTest : public FWorldFixture, public ::testing::WithParamInterface<FShapeOutlineCase>
{
};

// Only a rotation's effect on the play plane counts: a capsule lies along its projected axis and a box turns
// about X, with its shadow's extents.
TEST_P(QueryShapeOutlineTest, StopsAgainstAWallAndLandsOnTheFloorAtItsReach)
{
    const FShapeOutlineCase& Case = GetParam();
    AddFloor();
    // The wall's face spans 200 above and below the sweep's height. The tallest shape reaches only
    // 88 from its centre, so each one meets the flat face and not an edge.
    AddBox(FVector(0.0, 150.0, 500.0), FVector(500.0, 50.0, 200.0)); // a wall from Y = 100, Z 300 to 700
    FHitResult Side;
    ASSERT_TRUE(World->SweepSingleByChannel(Side, FVector(0.0, -200.0, 500.0), FVector(0.0, 200.0, 500.0),
                                            Case.Rotation, ECC_Pawn, Case.Shape));
    EXPECT_NEAR(Side.Location.Y, 100.0 - Case.HalfWidth, Tolerance);
    ExpectNear(Side.ImpactNormal, FVector(0.0, -1.0, 0.0), Tolerance);

    FHitResult Landing;
    // Y = -600 is far from the wall and 400 inside the floor's edge at -1000, so even the capsule
    // lying down with its reach of 88 lands wholly on the flat top.
    ASSERT_TRUE(World->SweepSingleByChannel(Landing, FVector(0.0, -600.0, 250.0), FVector(0.0, -600.0, -50.0),
                                            Case.Rotation, ECC_Pawn, Case.Shape));
    EXPECT_NEAR(Landing.Location.Z, Case.HalfHeight, Tolerance);
    ExpectNear(Landing.Normal, FVector(0.0, 0.0, 1.0), Tolerance);
    EXPECT_NEAR(Landing.ImpactPoint.Y, -600.0, Tolerance); // a flat landing reports the middle of the contact
}

// A box of half extents 20 by 30 yawed by 45 degrees reaches (20 + 30) / sqrt(2), about 35.36,
// along Y. Its height is untouched, as yaw turns it about Z.
const double Root2 = std::sqrt(2.0);

// The capsule's reach is its radius plus the projected half length of its axis, 88 - 34 = 54.
// Lying along Y it reaches 34 + 54 = 88 across and 34 down. Pitched a quarter turn its axis points
// along depth and projects to nothing, which leaves a circle of 34. Yaw keeps the axis upright and
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Rotations, QueryShapeOutlineTest,
    ::testing::Values(
        FShapeOutlineCase{"UprightCapsule", CharacterShape(), FQuat::Identity, 34.0, 88.0},
        FShapeOutlineCase{"CapsuleTurnedAboutXLiesAlongY", CharacterShape(), TurnAboutX(90.0), 88.0, 34.0},
        FShapeOutlineCase{"CapsuleTurnedBackwardsStandsUpsideDown", CharacterShape(), TurnAboutX(180.0), 34.0, 88.0},
        FShapeOutlineCase{"CapsulePitchedAlongDepthIsACircle", CharacterShape(),
                          FQuat(FVector::RightVector, std::numbers::pi / 2.0), 34.0, 34.0},
        FShapeOutlineCase{"CapsuleYawedStaysUpright", CharacterShape(), FQuat(FVector::UpVector, 1.0), 34.0, 88.0},
        FShapeOutlineCase{"Sphere", FCollisionShape::MakeSphere(25.f), TurnAboutX(40.0), 25.0, 25.0},
        FShapeOutlineCase{"Box", FCollisionShape::MakeBox(FVector(20.0, 30.0, 40.0)), FQuat::Identity, 30.0, 40.0},
        FShapeOutlineCase{"BoxTurnedAboutXSwapsItsExtents", FCollisionShape::MakeBox(FVector(20.0, 30.0, 40.0)),
                          TurnAboutX(90.0), 40.0, 30.0},
        FShapeOutlineCase{"BoxYawedShowsItsCornerAcross", FCollisionShape::MakeBox(FVector(20.0, 30.0, 40.0)),
                          FQuat(FVector::UpVector, std::numbers::pi / 4.0), 50.0 / Root2, 40.0}),
    [](const ::testing::TestParamInfo<FShapeOutlineCase>& Info) { return Info.param.Name; });

TEST_F(WorldQueryTest, OverlapTestNeedsMoreThanTouching)
{
    AddFloor();
    const FCollisionShape Capsule = CharacterShape();
    // At 87 the capsule is 1 deep in the floor; at 88 it rests exactly on it, and contact without
    // depth does not count as overlap. A character standing on a floor is therefore not reported
    // as stuck in it.
    EXPECT_TRUE(World->OverlapBlockingTestByChannel(FVector(0.0, 0.0, 87.0), FQuat::Identity, ECC_Pawn, Capsule));
    EXPECT_FALSE(World->OverlapBlockingTestByChannel(FVector(0.0, 0.0, 88.0), FQuat::Identity, ECC_Pawn, Capsule));
    // A default shape has no extent, so the test is of the point itself, here 1 below the floor's
    // top face.
    EXPECT_TRUE(World->OverlapBlockingTestByChannel(FVector(0.0, 0.0, -1.0), FQuat::Identity, ECC_Pawn, FCollisionShape()));

    FCollisionResponseParams IgnoreStatic;
    IgnoreStatic.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore);
    // The capsule is 8 deep here, so only the query's own response to the floor's object type can
    // turn the result to false.
    EXPECT_FALSE(World->OverlapBlockingTestByChannel(FVector(0.0, 0.0, 80.0), FQuat::Identity, ECC_Pawn, Capsule,
                                                     FCollisionQueryParams(), IgnoreStatic));
}

// Which components a query meets

struct FFilterCase
{
    std::string Name;
    // Runs once the floor is registered and before the queries. It may change the component, the
    // query parameters or the responses, whichever side the case is about.
    std::function<void(UBoxComponent*, FCollisionQueryParams&, FCollisionResponseParams&)> Setup;
    // The one answer expected from the trace, the sweep and the overlap test alike.
    bool bHit = false;
};

std::ostream& operator<<(std::ostream& Stream, const FFilterCase& Case)
{
    return Stream << Case.Name;
}

class QueryFilterTest : public FWorldFixture, public ::testing::WithParamInterface<FFilterCase>
{
};

TEST_P(QueryFilterTest, TraceSweepAndOverlapAgreeOnWhatBlocks)
{
    const FFilterCase& Case = GetParam();
    UBoxComponent* Floor = AddFloor();
    FCollisionQueryParams Params;
    FCollisionResponseParams Responses;
    // As the floor is already in the scene, a case that changes its collision settings also checks
    // that queries see changes made after registration.
    Case.Setup(Floor, Params, Responses);

    FHitResult Trace;
    // All three queries are placed so that they would meet the floor: the line crosses its top,
    // the sweep would land at Z = 88 and the overlap is 8 deep. They share one channel, so a
    // difference in the answers can only come from the filtering.
    EXPECT_EQ(World->LineTraceSingleByChannel(Trace, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -10.0), ECC_Visibility,
                                              Params, Responses),
              Case.bHit);
    FHitResult Sweep;
    EXPECT_EQ(World->SweepSingleByChannel(Sweep, FVector(0.0, 0.0, 200.0), FVector(0.0, 0.0, 0.0), FQuat::Identity,
                                          ECC_Visibility, CharacterShape(), Params, Responses),
              Case.bHit);
    EXPECT_EQ(World->OverlapBlockingTestByChannel(FVector(0.0, 0.0, 80.0), FQuat::Identity, ECC_Visibility,
                                                  CharacterShape(), Params, Responses),
              Case.bHit);
}

// A hit needs consent from both sides: the component has to block the query's channel, and the
// query has to block the component's object type. An overlap response on either side gives no
// blocking hit. Ignore lists, disabled query collision and leaving the scene each rule a component
// out as well.
INSTANTIATE_TEST_SUITE_P(
    Responses, QueryFilterTest,
    ::testing::Values(
        FFilterCase{"BlockingComponent", [](UBoxComponent*, FCollisionQueryParams&, FCollisionResponseParams&) {}, true},
        FFilterCase{"ComponentIgnoresTheChannel",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore); },
                    false},
        FFilterCase{"ComponentOnlyOverlapsTheChannel",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap); },
                    false},
        FFilterCase{"ComponentIgnoresOtherChannels",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    {
                        // The order matters: setting all channels afterwards would wipe out the
                        // single channel that is meant to block.
                        Box->SetCollisionResponseToAllChannels(ECR_Ignore);
                        Box->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
                    },
                    true},
        FFilterCase{"QueryIgnoresTheObjectType",
                    [](UBoxComponent*, FCollisionQueryParams&, FCollisionResponseParams& Responses)
                    { Responses.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore); },
                    false},
        FFilterCase{"QueryOverlapsTheObjectType",
                    [](UBoxComponent*, FCollisionQueryParams&, FCollisionResponseParams& Responses)
                    { Responses.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Overlap); },
                    false},
        FFilterCase{"QueryIgnoresAnotherObjectType",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams& Responses)
                    {
                        // The floor leaves the object type that the query ignores, so the same
                        // response that hides it in an earlier case has no effect here.
                        Box->SetCollisionObjectType(ECC_WorldDynamic);
                        Responses.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore);
                    },
                    true},
        FFilterCase{"IgnoredActor",
                    [](UBoxComponent* Box, FCollisionQueryParams& Params, FCollisionResponseParams&)
                    { Params.AddIgnoredActor(Box->GetOwner()); },
                    false},
        FFilterCase{"IgnoredComponent",
                    [](UBoxComponent* Box, FCollisionQueryParams& Params, FCollisionResponseParams&)
                    { Params.AddIgnoredComponent(Box); },
                    false},
        FFilterCase{"CollisionDisabled",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->SetCollisionEnabled(ECollisionEnabled::NoCollision); },
                    false},
        FFilterCase{"PhysicsOnly",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly); },
                    false},
        FFilterCase{"QueryOnly",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly); },
                    true},
        FFilterCase{"ActorCollisionOff",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->GetOwner()->SetActorEnableCollision(false); },
                    false},
        FFilterCase{"Unregistered",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->UnregisterComponent(); },
                    false},
        FFilterCase{"ActorDestroyed",
                    [](UBoxComponent* Box, FCollisionQueryParams&, FCollisionResponseParams&)
                    { Box->GetOwner()->Destroy(); },
                    false}),
    [](const ::testing::TestParamInfo<FFilterCase>& Info) { return Info.param.Name; });

struct FDepthCase
{
    std::string Name;
    double QueryX = 0.0;
    // True for a line trace, false for a sweep of the character capsule.
    bool bLine = false;
    bool bHit = false;
};

std::ostream& operator<<(std::ostream& Stream, const FDepthCase& Case)
{
    return Stream << Case.Name;
}

class QueryDepthTest : public FWorldFixture, public ::testing::WithParamInterface<FDepthCase>
{
};

// The floor covers X from -500 to 500; a capsule covers its centre X +- 34, a line its start's X.
TEST_P(QueryDepthTest, MeetsOnlyComponentsAtItsDepth)
{
    const FDepthCase& Case = GetParam();
    AddFloor();
    // Start and end share one X, so the query stays at a single depth and that alone decides
    // whether it can meet the floor.
    const FVector Start(Case.QueryX, 0.0, 200.0);
    const FVector End(Case.QueryX, 0.0, -10.0);
    FHitResult Hit;
    // The line uses the visibility channel and the sweep the pawn channel. The floor blocks both,
    // so the change of channel does not affect the outcome.
    const bool bHit = Case.bLine ? World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility)
                                 : SweepCharacter(Hit, Start, End);
    EXPECT_EQ(bHit, Case.bHit);
    if (bHit)
    {
        EXPECT_EQ(Hit.Location.X, Case.QueryX); // depth is kept from the query
        // Contacts are solved in Y and Z only. For the capsule at X = 530 the impact point is
        // therefore also at 530, although the floor itself ends at 500.
        EXPECT_EQ(Hit.ImpactPoint.X, Case.QueryX);
    }
}

// The limits in depth are inclusive: a line at 500 and a capsule whose near side is at 534 - 34 =
// 500 both hit, while one at 535 reaches only to 501 and misses. This differs from the overlap
// test in the play plane, where touching is not enough.
INSTANTIATE_TEST_SUITE_P(Depths, QueryDepthTest,
                         ::testing::Values(FDepthCase{"LineInside", 499.0, true, true},
                                           FDepthCase{"LineAtTheFace", 500.0, true, true},
                                           FDepthCase{"LineBeyond", 500.5, true, false},
                                           FDepthCase{"LineBehind", -501.0, true, false},
                                           FDepthCase{"CapsuleReachingIn", 530.0, false, true},
                                           FDepthCase{"CapsuleJustTouching", 534.0, false, true},
                                           FDepthCase{"CapsuleBeyond", 535.0, false, false}),
                         [](const ::testing::TestParamInfo<FDepthCase>& Info) { return Info.param.Name; });

TEST_F(WorldQueryTest, TurnedBoxCoversTheDepthOfItsShadow)
{
    // Half extents 10 deep and 100 across, yawed a quarter turn: it now reaches 100 along X and 10 along Y.
    AddBox(FVector(0.0, 0.0, -50.0), FVector(10.0, 100.0, 50.0), FQuat(FVector::UpVector, std::numbers::pi / 2.0));
    FHitResult Hit;
    // Both probes would give the opposite answer for the unturned box, which reaches only 10 along
    // X but 100 along Y.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(90.0, 0.0, 10.0), FVector(90.0, 0.0, -10.0), ECC_Visibility));
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 20.0, 10.0), FVector(0.0, 20.0, -10.0), ECC_Visibility));
}

// The scene follows its components

TEST_F(WorldQueryTest, QueriesFollowAMovedResizedOrAttachedComponent)
{
    UBoxComponent* Box = AddBox(FVector(0.0, 0.0, -50.0), FVector(50.0, 50.0, 50.0), FQuat::Identity,
                                EComponentMobility::Movable);
    UBoxComponent* Child = NewObject<UBoxComponent>(Box->GetOwner());
    Child->SetBoxExtent(FVector(50.0, 10.0, 10.0));
    // Attached first, so that the location set next counts from the root. The child's centre is
    // then at Z = -50 + 100 = 50 and its top at 60, the height probed below.
    Child->AttachToComponent(Box);
    Child->SetRelativeLocation(FVector(0.0, 0.0, 100.0)); // a small box 100 above the root's centre
    Child->RegisterComponent();

    // Probes with a vertical line only 2 long, so it finds a top face at Z or a box that already
    // encloses the line's start, and nothing further away. Each call uses a fresh result, so no
    // earlier hit can leak into the answer.
    const auto HitsAt = [this](double Y, double Z)
    {
        FHitResult Hit;
        World->LineTraceSingleByChannel(Hit, FVector(0.0, Y, Z + 1.0), FVector(0.0, Y, Z - 1.0), ECC_Visibility);
        return Hit.bBlockingHit;
    };
    EXPECT_TRUE(HitsAt(0.0, 0.0));
    EXPECT_TRUE(HitsAt(0.0, 60.0));

    Box->SetWorldLocation(FVector(0.0, 300.0, -50.0));
    // The old place is probed as well as the new one: a scene that added the moved box without
    // removing its former position would pass the other checks.
    EXPECT_FALSE(HitsAt(0.0, 0.0));
    EXPECT_TRUE(HitsAt(300.0, 0.0));
    EXPECT_TRUE(HitsAt(300.0, 60.0)); // the child came along
    EXPECT_FALSE(HitsAt(0.0, 60.0));

    Box->SetBoxExtent(FVector(50.0, 50.0, 80.0));
    // The box grows about its centre at Z = -50, so its top rises from 0 to -50 + 80 = 30.
    EXPECT_TRUE(HitsAt(300.0, 30.0));

    // A quarter turn about X swaps the resized box's reach across and up.
    Box->SetWorldRotation(FQuat(FVector::ForwardVector, UE_DOUBLE_PI / 2.0));
    // After the turn the box reaches 50 up and 80 across, so its top is back at Z = 0.
    EXPECT_FALSE(HitsAt(300.0, 30.0));
    // Y = 370 is 70 from the centre, beyond the former reach of 50 but within the new 80. The line
    // starts inside the box here, and that counts as a blocking hit too.
    EXPECT_TRUE(HitsAt(370.0, -10.0));
}
} // namespace
