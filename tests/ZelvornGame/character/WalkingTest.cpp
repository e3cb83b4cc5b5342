/*
 * Tests the walking step piece by piece, calling PhysWalking, MoveAlongFloor and IsRampForRetry
 * directly instead of letting frames run. A test puts the character in a known state, makes the
 * call and compares the position, velocity, mode or cached floor with what is expected. The cases
 * cover vertical and sideways gravity, and the situations in which a step ends early: too short a
 * time, no walkable floor, no controller or no collision.
 */
#include "CharacterFixture.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/Controller.h"

using namespace CharacterTest;

namespace
{
const FVector VerticalUp(0.0, 0.0, 1.0);
const FVector SidewaysUp(0.0, 1.0, 0.0);
} // namespace

/** The character's game, stepped by hand: the movement component does not tick on its own. */
class FWalkingGame : public FCharacterGame
{
protected:
    void SetUp() override
    {
        FCharacterGame::SetUp();
        // Comes after the base set-up, so that there is a component to turn off. One that still
        // ticked could move the character between the calls.
        Movement()->SetComponentTickEnabled(false);
    }
};

TEST_F(FWalkingGame, ATimeTooShortToSimulateChangesNothing)
{
    Movement()->Velocity = FVector(0.0, 300.0, 0.0);
    Movement()->Acceleration = FVector(0.0, 0.0, 500.0);
    // A step that is simulated clears this flag, so it starts as true to show that the early
    // return comes first.
    Movement()->bJustTeleported = true;
    const FVector Before = Location();
    // Just under a microsecond, the shortest time that the engine's walking step simulates.
    Movement()->PhysWalking(0.9e-6f, 0);
    EXPECT_EQ(Location(), Before);
    EXPECT_EQ(Movement()->Velocity, FVector(0.0, 300.0, 0.0));
    EXPECT_EQ(Movement()->Acceleration, FVector(0.0, 0.0, 500.0)) << "the up-axis component is not even zeroed";
    EXPECT_TRUE(Movement()->bJustTeleported) << "not even the flags";
}

TEST_F(FWalkingGame, OnlyTheLateralAxisOfTheVelocityMovesTheCharacterOverItsFloor)
{
    // Open space on each floor: the floor itself, and the wall at Y = -500 seen from above it under up +Y.
    AddBox(Harness->GetWorld(), FVector(0.0, -550.0, 1500.0), FVector(500.0, 50.0, 500.0));
    struct FCase
    {
        FVector Up;
        FVector Start;
        FVector Moved; // by velocity (50, 300, 40) over the time step
    };
    constexpr float Time = 0.1f;
    // Under +Z the lateral axis is Y, so 300 over 0.1 seconds gives 30 units; under +Y it is Z,
    // and 40 gives 4. The depth part of 50 and the part along up are dropped. The second start is
    // 98.15 above the wall's face at Y = -500, which serves as its floor.
    const FCase Cases[] = {
        {VerticalUp, {0.0, 0.0, 98.15}, {0.0, 300.0 * Time, 0.0}},
        {SidewaysUp, {0.0, -500.0 + 98.15, 1500.0}, {0.0, 0.0, 40.0 * Time}},
    };
    for (const FCase& Case : Cases)
    {
        PlaceWalking(Case.Start, Case.Up);
        ASSERT_TRUE(Movement()->CurrentFloor.IsWalkableFloor());
        const FVector Before = Location();
        Movement()->MoveAlongFloor(FVector(50.0, 300.0, 40.0), Time);
        EXPECT_TRUE((Location() - Before).Equals(Case.Moved, 1e-9)) << Case.Up.Y;
        EXPECT_EQ(Movement()->ComputeGroundMovementDelta(Case.Moved, Movement()->CurrentFloor.HitResult, true),
                  Case.Moved)
            << "never projected onto the floor";
    }
}

TEST_F(FWalkingGame, NoMoveAlongAFloorThatCannotBeStoodOn)
{
    // A cleared floor is not walkable, so MoveAlongFloor does not apply the 30 units that this
    // velocity would give.
    Movement()->CurrentFloor.Clear();
    const FVector Before = Location();
    Movement()->MoveAlongFloor(FVector(0.0, 300.0, 0.0), 0.1f);
    EXPECT_EQ(Location(), Before);
}

TEST_F(FWalkingGame, ARampForTheRetryIsAHitPartWayAlongWhoseNormalLeansTowardUp)
{
    struct FCase
    {
        FVector Up;
        float Time;
        FVector Normal;
        FVector ImpactNormal;
        bool bRamp;
    };
    // The part of each normal along up decides: (0, -0.6, 0.8) has 0.8 along +Z but -0.8 along -Z
    // and -0.6 along +Y, so the same surface is a ramp only under +Z. Both normals must pass, and
    // the time must be above 0.
    const FCase Cases[] = {
        {VerticalUp, 0.5f, {0, -0.6, 0.8}, {0, -0.6, 0.8}, true},
        {VerticalUp, 0.f, {0, -0.6, 0.8}, {0, -0.6, 0.8}, false}, // stopped at once: nothing to re-try from
        {VerticalUp, 0.5f, {0, -1, 0}, {0, -1, 0}, false},       // a wall
        // A step's edge met by the capsule's rim: its Normal leans up, the surface it hit does not.
        {VerticalUp, 0.5f, {0, -0.6, 0.8}, {0, -1, 0}, false},
        // Under other gravity the same test follows the up direction where the engine's looks at world Z.
        {{0, 0, -1}, 0.5f, {0, -0.6, -0.8}, {0, -0.6, -0.8}, true},
        {{0, 0, -1}, 0.5f, {0, -0.6, 0.8}, {0, -0.6, 0.8}, false},
        {SidewaysUp, 0.5f, {0, 0.8, -0.6}, {0, 0.8, -0.6}, true},
        {SidewaysUp, 0.5f, {0, -0.6, 0.8}, {0, -0.6, 0.8}, false},
    };
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = Case.Up;
        FHitResult Hit = SurfaceHit(Case.ImpactNormal);
        Hit.Normal = Case.Normal;
        Hit.Time = Case.Time;
        EXPECT_EQ(Movement()->IsRampForRetry(Hit), Case.bRamp)
            << "up " << Case.Up.Y << "," << Case.Up.Z << " normal " << Case.Normal.Y << "," << Case.Normal.Z;
    }
}

TEST_F(FWalkingGame, AZeroMoveSearchesTheFloorAllowingTheCachedOne)
{
    struct FCase
    {
        bool bAlwaysCheckFloor;
        FVector Velocity;
        bool bCachedFloorKept;
    };
    const FCase Cases[] = {
        {false, FVector::ZeroVector, true},
        {true, FVector::ZeroVector, false},  // the engine's default: always search
        {false, {0.0, 100.0, 0.0}, false},   // a real move searches afresh
    };
    constexpr float MarkedDistance = 2.2f; // inside the band, so that no height adjustment searches again
    for (const FCase& Case : Cases)
    {
        PlaceWalking(FVector(0.0, 0.0, 98.15), VerticalUp);
        Movement()->bAlwaysCheckFloor = Case.bAlwaysCheckFloor;
        // A set flag would force a search whatever bAlwaysCheckFloor says, and the cached case
        // could not be seen.
        Movement()->bForceNextFloorCheck = false;
        // A search at this height finds 2.15, so 2.2 serves as a mark that survives only if the
        // cached floor is kept. It is written after PlaceWalking, which leaves a floor of its own.
        Movement()->CurrentFloor.FloorDist = MarkedDistance;
        Movement()->Velocity = Case.Velocity;
        Movement()->PhysWalking(1.f / 60.f, 0);
        EXPECT_TRUE(Movement()->CurrentFloor.IsWalkableFloor());
        if (Case.bCachedFloorKept)
        {
            EXPECT_EQ(Movement()->CurrentFloor.FloorDist, MarkedDistance) << Case.Velocity.Y;
        }
        else
        {
            EXPECT_NEAR(Movement()->CurrentFloor.FloorDist, 2.15f, 1e-3) << Case.Velocity.Y;
        }
    }
}

TEST_F(FWalkingGame, AnUncontrolledCharacterStopsUnlessItsPhysicsRunsWithoutAController)
{
    AZVCharacter* const Pawn = Character(); // found through its controller, which it is about to lose
    UZVCharacterMovementComponent* const PawnMovement = Movement();
    PlaceWalking(FVector(0.0, 0.0, 98.15), VerticalUp);
    Controller()->UnPossess();
    struct FCase
    {
        bool bRunPhysicsWithNoController;
        bool bMoves;
    };
    for (const FCase Case : {FCase{false, false}, FCase{true, true}})
    {
        PawnMovement->bRunPhysicsWithNoController = Case.bRunPhysicsWithNoController;
        // Set again for each case, because the stop in the first one leaves both at zero.
        PawnMovement->Velocity = FVector(0.0, 300.0, 0.0);
        PawnMovement->Acceleration = FVector(0.0, 2048.0, 0.0);
        const FVector Before = Pawn->GetActorLocation();
        PawnMovement->PhysWalking(1.f / 60.f, 0);
        EXPECT_EQ(Pawn->GetActorLocation() != Before, Case.bMoves);
        EXPECT_EQ(PawnMovement->Velocity.IsZero(), !Case.bMoves);
        EXPECT_EQ(PawnMovement->Acceleration.IsZero(), !Case.bMoves);
    }
}

TEST_F(FWalkingGame, ACapsuleThatAsksNothingOfTheWorldOnlyKeepsWalking)
{
    // With queries off there is no floor to look for, so the step ends with the velocity kept,
    // unlike the stop without a controller, which zeroes it.
    Character()->GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Movement()->Velocity = FVector(0.0, 300.0, 0.0);
    const FVector Before = Location();
    Movement()->PhysWalking(1.f / 60.f, 0);
    EXPECT_EQ(Location(), Before);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement()->Velocity, FVector(0.0, 300.0, 0.0));
}
