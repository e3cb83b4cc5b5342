/*
 * Checks what a switch of movement mode does to the rest of the character's state: its velocity,
 * its base, its floor and the velocity saved for root motion. The tests set fields by hand, call
 * SetMovementMode or SetCharacterUpDirection, and read the result at once. Order matters in the
 * setup, because entering walking itself changes the velocity, looks for a floor and picks a base.
 * The tests on ceilings and walls share one table of surfaces and switch the component's tick off,
 * so that only the calls under test move the capsule.
 */
#include "CharacterFixture.h"

#include "ZVConsoleVariables.h"

using namespace CharacterTest;

TEST_F(FCharacterGame, WalkingStartsWithoutTheUpAxisComponentOfTheVelocity)
{
    struct FCase
    {
        FVector Up;
        FVector Velocity;
        FVector Expected;
    };
    const FCase Cases[] = {{{0, 1, 0}, {0, -300, 200}, {0, 0, 200}}, {{0, 0, 1}, {0, 200, -300}, {0, 200, 0}}};
    for (const FCase& Case : Cases)
    {
        // Writing the field directly turns the up direction without starting a fall. Falling is
        // then entered first because the previous case left the character walking, and walking to
        // walking would be no change.
        Movement()->CharacterUpDirection = Case.Up;
        Movement()->SetMovementMode(MOVE_Falling);
        Movement()->Velocity = Case.Velocity;
        Movement()->SetMovementMode(MOVE_Walking);
        EXPECT_EQ(Movement()->Velocity, Case.Expected);
        EXPECT_EQ(Movement()->GroundMovementMode, MOVE_Walking);
    }
}

TEST_F(FCharacterGame, FallingOffAMovingBaseTakesItsVelocity)
{
    // The character stands on a platform that moves at Carry.
    UBoxComponent* Platform = AddBox(Harness->GetWorld(), FVector(0.0, 1500.0, -50.0), FVector(500.0, 300.0, 50.0));
    Platform->Mobility = EComponentMobility::Movable;
    const FVector Carry(0.0, 120.0, 30.0);
    Platform->ComponentVelocity = Carry;

    struct FCase
    {
        bool bModuleVariable;
        float HalfLife;
        bool bDecays;
    };
    // The velocity is recorded as decaying only with the module's variable on and a half-life
    // above zero; either one missing leaves it at zero.
    const FCase Cases[] = {{true, 0.5f, true}, {false, 0.5f, false}, {true, 0.f, false}};
    for (const FCase& Case : Cases)
    {
        GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = Case.bModuleVariable;
        Movement()->FormerBaseVelocityDecayHalfLife = Case.HalfLife;
        Movement()->SetMovementMode(MOVE_Walking);
        // The base is assigned after walking is entered, since that entry picks a base from its
        // own floor search and would replace this one.
        Character()->SetBase(Platform);
        Movement()->Velocity = FVector(0.0, 10.0, 0.0);

        Movement()->SetCharacterUpDirection(FVector(0.0, 0.0, -1.0)); // a change of gravity starts the fall
        // With Carry at (0, 120, 30) the sum is (0, 130, 30) in each case, whatever the decay
        // settings are.
        EXPECT_EQ(Movement()->Velocity, FVector(0.0, 10.0, 0.0) + Carry) << "the base's velocity is always added";
        EXPECT_EQ(Movement()->DecayingFormerBaseVelocity, Case.bDecays ? Carry : FVector::ZeroVector);
        EXPECT_EQ(Character()->GetMovementBase(), nullptr) << "the character leaves its base";
        // Put back through the field, so that the next case's call is again a real change of
        // direction and not a repeat.
        Movement()->CharacterUpDirection = FVector(0.0, 0.0, 1.0);
    }
    // The variable is a global that outlives the fixture, so later tests depend on this value.
    GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
}

TEST_F(FCharacterGame, OnlyARealChangeOfModeReachesTheHookAndTheCharacter)
{
    // The count runs on through the whole test: 0 after the repeated walking, 1 after the first
    // custom mode and its repeat, 2 after the second.
    int32 Notices = 0;
    Character()->MovementModeChangedDelegate.AddNative([&Notices](void*) { ++Notices; });
    Movement()->SetMovementMode(MOVE_Walking);
    EXPECT_EQ(Notices, 0) << "already walking";
    Movement()->SetMovementMode(MOVE_Custom, 1);
    Movement()->SetMovementMode(MOVE_Custom, 1);
    EXPECT_EQ(Notices, 1);
    Movement()->SetMovementMode(MOVE_Custom, 2);
    EXPECT_EQ(Notices, 2) << "a change between custom modes counts";
}

TEST_F(FCharacterGame, SwitchingMovementOffStopsEverything)
{
    Movement()->Velocity = FVector(0.0, 300.0, 0.0);
    Movement()->PendingLaunchVelocity = FVector(0.0, 0.0, 500.0);
    // Leaves a pressed jump behind, so that the check below proves it was cleared.
    Character()->Jump();
    Movement()->SetMovementMode(MOVE_None);
    EXPECT_EQ(Movement()->Velocity, FVector::ZeroVector);
    EXPECT_EQ(Movement()->PendingLaunchVelocity, FVector::ZeroVector);
    EXPECT_FALSE(Character()->bPressedJump);
    EXPECT_FALSE(Movement()->CurrentFloor.bBlockingHit);
    EXPECT_EQ(Character()->GetMovementBase(), nullptr);
}

namespace
{
constexpr double HalfHeight = 96.0;
constexpr double Gap = 2.15; // the middle of the floor-distance band

/** A ceiling (its face at Z = 1200) and two walls (faces at Y = -500 facing +Y and Y = 500 facing -Y), clear of
 *  the character at the origin; each case stands near one of them. */
struct FSurfaceCase
{
    // Unit length and along one axis: the tests reach the standing position as Surface + Up *
    // (HalfHeight + Gap), for the ceiling Z = 1200 - 98.15 = 1101.85.
    FVector Up;
    FVector Surface; // a point on the face
};
const FSurfaceCase SurfaceCases[] = {
    {{0, 0, -1}, {0.0, 0.0, 1200.0}},
    {{0, 1, 0}, {0.0, -500.0, 600.0}},
    {{0, -1, 0}, {0.0, 500.0, 600.0}},
};

void AddCeilingAndWalls(UWorld* World)
{
    // Centre and half extents: the face lies 50 from the centre, so 1250 - 50 gives the ceiling's
    // 1200.
    AddBox(World, FVector(0.0, 0.0, 1250.0), FVector(500.0, 400.0, 50.0));
    AddBox(World, FVector(0.0, -550.0, 600.0), FVector(500.0, 50.0, 500.0));
    AddBox(World, FVector(0.0, 550.0, 600.0), FVector(500.0, 50.0, 500.0));
}
} // namespace

TEST_F(FCharacterGame, EnteringWalkingStandsOnTheSurfaceBelowItsOwnUpDirection)
{
    Movement()->SetComponentTickEnabled(false);
    AddCeilingAndWalls(Harness->GetWorld());
    for (const FSurfaceCase& Case : SurfaceCases)
    {
        // 10 units off the surface: found by the floor search, then brought to the middle of the band.
        PlaceWalking(Case.Surface + Case.Up * (HalfHeight + 10.0), Case.Up);
        EXPECT_TRUE(Movement()->CurrentFloor.IsWalkableFloor()) << Case.Up.Y << "," << Case.Up.Z;
        EXPECT_NEAR(FVector::Dist(Location(), Case.Surface + Case.Up * (HalfHeight + Gap)), 0.0, 1e-3);
        EXPECT_NEAR(Movement()->CurrentFloor.FloorDist, Gap, 1e-3);
        ASSERT_NE(Character()->GetMovementBase(), nullptr);
        // The box's centre lies 50 behind its face, against the up direction: for the ceiling
        // (1250 - 1200) * -1 = -50.
        EXPECT_NEAR(FVector::DotProduct(Character()->GetMovementBase()->GetComponentLocation() - Case.Surface, Case.Up), -50.0,
                    1e-9)
            << "the base is the box behind the surface";
    }
}

TEST_F(FCharacterGame, FloorHeightAdjustmentUnderSidewaysGravityFreeAndBlocked)
{
    Movement()->SetComponentTickEnabled(false);
    AddCeilingAndWalls(Harness->GetWorld());
    for (const FSurfaceCase& Case : SurfaceCases)
    {
        // The obstacle below is thin along world Y only, so it fits just the two walls.
        if (Case.Up.Z != 0.0)
        {
            continue;
        }
        const FVector Standing = Case.Surface + Case.Up * (HalfHeight + Gap);
        PlaceWalking(Standing, Case.Up);
        // Reported too close: the capsule moves away along its up direction, back into the band.
        Movement()->CurrentFloor.FloorDist = 1.f;
        Movement()->AdjustFloorHeight();
        // From 1 to the middle of the band: 2.15 - 1 = 1.15.
        EXPECT_NEAR(FVector::DotProduct(Location() - Standing, Case.Up), 1.15, 1e-4) << Case.Up.Y;
        EXPECT_NEAR(Movement()->CurrentFloor.FloorDist, Gap, 1e-4);

        // The same with an obstacle 0.6 away on the capsule's other end: the move stops short, and the floor
        // distance grows by what it really moved.
        PlaceWalking(Standing, Case.Up);
        // From the capsule's centre: 96 to its end, 0.6 of free space, then the box's own half
        // thickness of 10. A reported distance of 0 asks for a move of 2.15, more than the free
        // space allows.
        UBoxComponent* Obstacle =
            AddBox(Harness->GetWorld(), Standing + Case.Up * (HalfHeight + 0.6 + 10.0), FVector(100.0, 10.0, 100.0));
        Movement()->CurrentFloor.FloorDist = 0.f;
        Movement()->AdjustFloorHeight();
        const double Moved = FVector::DotProduct(Location() - Standing, Case.Up);
        EXPECT_GT(Moved, 0.3) << Case.Up.Y;
        EXPECT_LT(Moved, 0.6);
        EXPECT_NEAR(Movement()->CurrentFloor.FloorDist, Moved, 1e-4);
        Obstacle->GetOwner()->Destroy();
    }
}

TEST_F(FCharacterGame, FallingOffAMovingBaseDuringAdditiveRootMotionCarriesItsVelocityIntoTheSavedVelocity)
{
    Movement()->SetComponentTickEnabled(false);
    UBoxComponent* Platform = AddBox(Harness->GetWorld(), FVector(0.0, 1500.0, -50.0), FVector(500.0, 300.0, 50.0));
    Platform->Mobility = EComponentMobility::Movable;
    const FVector Carry(0.0, 120.0, 30.0);
    Platform->ComponentVelocity = Carry;

    struct FCase
    {
        bool bMovementInProgress;
        bool bAdditiveSource;
        bool bCarried;
    };
    const FCase Cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    const FVector Saved(0.0, 10.0, 0.0);
    for (const FCase& Case : Cases)
    {
        // A fresh group for each case; otherwise the additive source of an earlier case would
        // still act in the last one, which needs none.
        Movement()->CurrentRootMotion = FRootMotionSourceGroup();
        if (Case.bAdditiveSource)
        {
            FRootMotionSource Push;
            Push.AccumulateMode = ERootMotionAccumulateMode::Additive;
            Push.Velocity = FVector(0.0, 50.0, 0.0);
            Movement()->ApplyRootMotionSource(Push);
            // A newly applied source is only pending until the group is prepared; without this
            // step the switch to falling would find no active additive source.
            Movement()->CurrentRootMotion.PrepareRootMotion(1.f / 60.f);
        }
        Movement()->CurrentRootMotion.LastPreAdditiveVelocity = Saved;
        Movement()->SetMovementMode(MOVE_Walking);
        Character()->SetBase(Platform);
        // Raised only around the switch to falling, so that entering walking, here and in the next
        // case, runs without it.
        Movement()->bMovementInProgress = Case.bMovementInProgress;
        Movement()->SetMovementMode(MOVE_Falling);
        // Only the first case, with both conditions met, expects Saved + Carry = (0, 130, 30); the
        // others keep (0, 10, 0).
        Movement()->bMovementInProgress = false;
        // The restore step puts the saved velocity back: it must not lose the base's.
        EXPECT_EQ(Movement()->CurrentRootMotion.LastPreAdditiveVelocity, Case.bCarried ? Saved + Carry : Saved)
            << Case.bMovementInProgress << Case.bAdditiveSource;
    }
}
