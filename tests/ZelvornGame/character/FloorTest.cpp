#include "CharacterFixture.h"

#include <cmath>

using namespace CharacterTest;

namespace
{
FVector TiltedFromUp(const FVector& Up, const FVector& Lateral, double Degrees)
{
    const double Radians = FMath::DegreesToRadians(Degrees);
    return Up * std::cos(Radians) + Lateral * std::sin(Radians);
}
} // namespace

/** The character's game with a wall (facing +Y, surface at Y = -500) and a ceiling (facing -Z, at Z = 1200),
 *  both clear of the character standing at the origin. */
class FFloorGame : public FCharacterGame
{
protected:
    void SetUp() override
    {
        FCharacterGame::SetUp();
        AddBox(Harness->GetWorld(), FVector(0.0, WallY - 50.0, 600.0), FVector(500.0, 50.0, 500.0));
        AddBox(Harness->GetWorld(), FVector(0.0, 500.0, 1250.0), FVector(500.0, 400.0, 50.0));
        Movement()->SetComponentTickEnabled(false);
    }

    /** Puts the character at a location with a given up direction, without sweeping. */
    void PlaceAt(const FVector& Location, const FVector& Up)
    {
        Movement()->CharacterUpDirection = Up;
        Character()->SetActorLocation(Location, false, nullptr, ETeleportType::TeleportPhysics);
    }

    static constexpr double Gap = 2.15; // the preferred distance between the capsule and its floor
    static constexpr double WallY = -500.0;
    static constexpr double HalfHeight = 96.0;
};

TEST_F(FFloorGame, WalkableMeansLeaningTowardUpWithNoSlopeLimit)
{
    struct FCase
    {
        FVector Up;
        FVector ImpactNormal;
        bool bWalkable;
    };
    const FCase Cases[] = {
        {{0, 0, 1}, TiltedFromUp({0, 0, 1}, {0, 1, 0}, 89.0), true},
        {{0, 0, 1}, TiltedFromUp({0, 0, 1}, {0, 1, 0}, 90.0), false},
        {{0, 0, 1}, TiltedFromUp({0, 0, 1}, {0, 1, 0}, 135.0), false},
        {{0, 0, -1}, {0, 0, -1}, true}, // a ceiling under inverted gravity
        {{0, 0, -1}, {0, 0, 1}, false},
        {{0, 1, 0}, {0, 1, 0}, true},   // a wall facing +Y under gravity toward -Y
        {{0, 1, 0}, {0, 0, 1}, false},
    };
    Movement()->WalkableFloorZ = 0.99f; // the engine's slope limit plays no part
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = Case.Up;
        EXPECT_EQ(Movement()->IsWalkable(SurfaceHit(Case.ImpactNormal)), Case.bWalkable)
            << Case.ImpactNormal.Y << "," << Case.ImpactNormal.Z;
        FHitResult Penetrating = SurfaceHit(Case.ImpactNormal);
        Penetrating.bStartPenetrating = true;
        EXPECT_FALSE(Movement()->IsWalkable(Penetrating));
    }
}

TEST_F(FFloorGame, LandingSpotTakesAPenetratingHitThatLeansTowardUpWhenAFloorIsBelow)
{
    const FVector Standing = Character()->GetActorLocation();
    FHitResult Leaning = SurfaceHit(FVector(0.0, 0.0, 1.0));
    Leaning.bStartPenetrating = true;
    EXPECT_TRUE(Movement()->IsValidLandingSpot(Standing, Leaning));

    FHitResult Away = Leaning;
    Away.Normal = FVector(0.0, 0.0, -1.0);
    EXPECT_FALSE(Movement()->IsValidLandingSpot(Standing, Away));
    FHitResult NoHit = Leaning;
    NoHit.bBlockingHit = false;
    EXPECT_FALSE(Movement()->IsValidLandingSpot(Standing, NoHit));
    EXPECT_FALSE(Movement()->IsValidLandingSpot(FVector(0.0, 0.0, 5000.0), Leaning)) << "no floor below it";
}

TEST_F(FFloorGame, ASuppliedSweepStandsInOnlyWhenItRanStraightDownWorldZ)
{
    const FVector Standing = Character()->GetActorLocation();
    FHitResult Supplied = SurfaceHit(FVector(0.0, 0.0, 1.0));
    Supplied.Time = 0.1f;
    Supplied.TraceStart = Standing;
    Supplied.TraceEnd = Standing - FVector(0.0, 0.0, 50.0);
    Supplied.Location = Standing - FVector(0.0, 0.0, 7.5); // deliberately not where the floor is
    Supplied.ImpactPoint = Supplied.Location - FVector(0.0, 0.0, HalfHeight);

    FFindFloorResult Taken;
    Movement()->ComputeFloorDist(Standing, 10.f, 10.f, Taken, 42.f, &Supplied);
    EXPECT_TRUE(Taken.IsWalkableFloor());
    EXPECT_NEAR(Taken.FloorDist, 7.5, 1e-5) << "recorded from the supplied hit, with no query of its own";

    // Under the ceiling with inverted gravity, a supplied sweep that ran up world Z is not taken over.
    const FVector Hanging(0.0, 500.0, 1200.0 - HalfHeight - Gap);
    PlaceAt(Hanging, FVector(0.0, 0.0, -1.0));
    FHitResult Upward = SurfaceHit(FVector(0.0, 0.0, -1.0));
    Upward.TraceStart = Hanging;
    Upward.TraceEnd = Hanging + FVector(0.0, 0.0, 50.0);
    Upward.Location = Hanging + FVector(0.0, 0.0, 7.5);
    Upward.ImpactPoint = Upward.Location + FVector(0.0, 0.0, HalfHeight);
    FFindFloorResult Fresh;
    Movement()->ComputeFloorDist(Hanging, 10.f, 10.f, Fresh, 42.f, &Upward);
    EXPECT_TRUE(Fresh.IsWalkableFloor());
    EXPECT_NEAR(Fresh.FloorDist, Gap, 1e-3) << "measured by a fresh sweep along world +Z";
}

TEST_F(FFloorGame, SidewaysGravityTakesTheFloorDistanceFromTheNarrowerSecondSweep)
{
    struct FCase
    {
        FVector Location;
        FVector Up;
        double ShrinkOfTheSweepUsed; // 5.4 for the first sweep, 48.6 for the second
    };
    const FCase Cases[] = {
        {{0.0, 0.0, HalfHeight + Gap}, {0, 0, 1}, 5.4},       // on the floor: the first sweep's contact is central
        {{0.0, WallY + HalfHeight + Gap, 600.0}, {0, 1, 0}, 48.6}, // on the wall: it lies 48.6 out along world Y
    };
    constexpr float SweepDistance = 10.f;
    for (const FCase& Case : Cases)
    {
        PlaceAt(Case.Location, Case.Up);
        FFindFloorResult Floor;
        Movement()->ComputeFloorDist(Case.Location, SweepDistance, SweepDistance, Floor, 42.f);
        EXPECT_TRUE(Floor.IsWalkableFloor());
        EXPECT_NEAR(Floor.FloorDist, Gap, 1e-3);
        const FVector ExpectedEnd = Case.Location - Case.Up * (SweepDistance + Case.ShrinkOfTheSweepUsed);
        EXPECT_NEAR(FVector::Dist(Floor.HitResult.TraceEnd, ExpectedEnd), 0.0, 1e-3);
    }
}

TEST_F(FFloorGame, NoQueryWithoutASweepRadiusWhenTheLineTraceCannotRunAlone)
{
    FFindFloorResult Floor;
    Movement()->ComputeFloorDist(Character()->GetActorLocation(), 5.f, 10.f, Floor, 0.f);
    EXPECT_FALSE(Floor.bBlockingHit);
    EXPECT_FALSE(Floor.bWalkableFloor);
    EXPECT_EQ(Floor.FloorDist, 10.f) << "the floor right below is not found: nothing was asked";

    FFindFloorResult Longer;
    Movement()->ComputeFloorDist(Character()->GetActorLocation(), 20.f, 10.f, Longer, 42.f);
    EXPECT_FALSE(Longer.bBlockingHit) << "a line trace longer than the sweep makes no query either";
}

TEST_F(FFloorGame, FloorHeightAdjustmentKeepsTheCapsuleInTheBand)
{
    struct FCase
    {
        float FloorDist;
        bool bLineTrace;
        float LineDist;
        double ExpectedMove; // along the up direction
        float ExpectedFloorDist;
        bool bTeleported;
    };
    const FCase Cases[] = {
        {1.9f, false, 0.f, 0.0, 1.9f, false},    {2.4f, false, 0.f, 0.0, 2.4f, false},
        {1.0f, false, 0.f, 1.15, 2.15f, false},  {3.0f, false, 0.f, -0.85, 2.15f, false},
        {1.0f, true, 2.0f, 0.0, 1.0f, false},    {-0.5f, false, 0.f, 2.65, 2.15f, true},
        // A line-trace floor out of the band is measured by its line distance and moved back into it.
        {1.0f, true, 1.0f, 1.15, 2.15f, false},  {2.0f, true, 3.0f, -0.85, 1.15f, false},
    };
    for (const FCase& Case : Cases)
    {
        const FVector Start(0.0, 0.0, HalfHeight + Gap);
        PlaceAt(Start, FVector(0.0, 0.0, 1.0));
        Movement()->bJustTeleported = false;
        Movement()->CurrentFloor.SetFromSweep(SurfaceHit(FVector(0.0, 0.0, 1.0)), Case.FloorDist, true);
        if (Case.bLineTrace)
        {
            Movement()->CurrentFloor.SetFromLineTrace(SurfaceHit(FVector(0.0, 0.0, 1.0)), Case.FloorDist, Case.LineDist, true);
        }
        Movement()->AdjustFloorHeight();
        EXPECT_NEAR(Character()->GetActorLocation().Z - Start.Z, Case.ExpectedMove, 1e-4) << Case.FloorDist;
        EXPECT_NEAR(Movement()->CurrentFloor.FloorDist, Case.ExpectedFloorDist, 1e-4) << Case.FloorDist;
        EXPECT_EQ(Movement()->bJustTeleported, Case.bTeleported) << Case.FloorDist;
    }
}

TEST_F(FFloorGame, ABlockedAdjustmentAwayFromTheFloorCountsWhatItMovedUnderEitherVerticalGravity)
{
    // Each case: the character on its floor with the floor reported far too close, and an obstacle 0.6 away
    // on the other side, so that the move away from the floor stops short.
    struct FCase
    {
        FVector Up;
        FVector Location;
        FVector ObstacleCenter;
    };
    const FCase Cases[] = {
        {{0, 0, 1}, {0.0, 1500.0, HalfHeight + Gap}, {0.0, 1500.0, 2 * HalfHeight + Gap + 0.6 + 10.0}},
        {{0, 0, -1}, {0.0, 500.0, 1200.0 - HalfHeight - Gap}, {0.0, 500.0, 1200.0 - 2 * HalfHeight - Gap - 0.6 - 10.0}},
    };
    for (const FCase& Case : Cases)
    {
        AddBox(Harness->GetWorld(), Case.ObstacleCenter, FVector(100.0, 100.0, 10.0));
        PlaceAt(Case.Location, Case.Up);
        Movement()->CurrentFloor.SetFromSweep(SurfaceHit(Case.Up), 0.f, true);
        Movement()->AdjustFloorHeight(); // asks for 2.15 away from the floor
        const double Moved = FVector::DotProduct(Character()->GetActorLocation() - Case.Location, Case.Up);
        EXPECT_GT(Moved, 0.3);
        EXPECT_LT(Moved, 0.6);
        EXPECT_NEAR(Movement()->CurrentFloor.FloorDist, Moved, 1e-4) << Case.Up.Z;
    }
}
