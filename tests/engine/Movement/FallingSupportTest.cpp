// What the falling routine leans on: the fall velocity with its terminal velocity, air control with its boost
// and limit, the edge-landing pre-check, landing processing, the former-base velocity decay and the step that
// keeps the vertical speed when walking finds no floor.

#include "GameFramework/CharacterMovementConsoleVariables.h"
#include "GameFramework/PhysicsVolume.h"
#include "MovementFixture.h"

#include <ostream>

using namespace MovementTest;

namespace
{
using FallVelocityTest = FMovementFixture;

TEST_F(FallVelocityTest, OnlyThePartAlongGravityIsHeldAtTerminalVelocity)
{
    struct FCase
    {
        const char* Name;
        FVector Gravity;
        FVector Initial;
        float DeltaTime;
        FVector Expected;
    };
    // Terminal velocity 4000, the default volume's.
    const FCase Cases[] = {
        {"Accelerates", FVector(0.0, 0.0, -980.0), FVector::ZeroVector, 0.1f, FVector(0.0, 0.0, -98.0)},
        {"HeldAtTerminal", FVector(0.0, 0.0, -980.0), FVector(0.0, 0.0, -3990.0), 0.1f, FVector(0.0, 0.0, -4000.0)},
        {"SidewaysLeavesXAndZFree", FVector(0.0, -980.0, 0.0), FVector(300.0, -3990.0, 500.0), 0.1f,
         FVector(300.0, -4000.0, 500.0)},
        {"Inverted", FVector(0.0, 0.0, 980.0), FVector(0.0, 0.0, 3990.0), 0.1f, FVector(0.0, 0.0, 4000.0)},
        {"FastAcrossGravityIsNotLimited", FVector(0.0, 0.0, -980.0), FVector(5000.0, 0.0, -100.0), 0.1f,
         FVector(5000.0, 0.0, -198.0)},
        {"NoTimeNoChange", FVector(0.0, 0.0, -980.0), FVector(0.0, 5.0, 0.0), 0.f, FVector(0.0, 5.0, 0.0)},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        // Gravity times time is added first and the limit applied after. From -3990 a step of 0.1
        // s would reach -3990 - 98 = -4088, which is held at -4000. With 5000 across gravity the
        // total speed is over the limit, yet only the fall counts, so it just goes from -100 to
        // -198. The sideways and inverted cases show that the axis comes from gravity and not from
        // Z.
        ExpectNear(Movement->NewFallVelocity(Case.Initial, Case.Gravity, Case.DeltaTime), Case.Expected, 1e-3);
    }
    // A negative limit counts by its size.
    Movement->GetPhysicsVolume()->TerminalVelocity = -4000.f;
    // Comes after the table because it changes the volume that the cases above rely on. The same
    // fall to -4088 must stop at -4000, with the sign of the limit making no difference.
    ExpectNear(Movement->NewFallVelocity(FVector(0.0, 0.0, -3990.0), FVector(0.0, 0.0, -980.0), 0.1f),
               FVector(0.0, 0.0, -4000.0), 1e-3);
}

using AirControlTest = FMovementFixture;

TEST_F(AirControlTest, BoostsBelowTheThresholdSpeedInWorldXY)
{
    struct FCase
    {
        FVector Velocity;
        float Multiplier;
        float Expected;
    };
    // AirControl 0.05, boost threshold 25.
    const FCase Cases[] = {
        {FVector::ZeroVector, 2.f, 0.1f},
        {FVector(0.0, 24.0, 0.0), 2.f, 0.1f},
        {FVector(0.0, 25.0, 0.0), 2.f, 0.05f},
        {FVector(20.0, 20.0, 0.0), 2.f, 0.05f},
        // Falling fast along Z is still "slow".
        {FVector(0.0, 0.0, -500.0), 2.f, 0.1f},
        {FVector::ZeroVector, 0.f, 0.05f},
        {FVector::ZeroVector, 30.f, 1.f},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        Movement->Velocity = Case.Velocity;
        Movement->AirControlBoostMultiplier = Case.Multiplier;
        // Below the threshold the control is multiplied: 0.05 x 2 = 0.1. The threshold itself is
        // already too fast, and (20, 20) is too, since its length is about 28.3 though neither
        // axis reaches 25. A multiplier of 0 turns the boost off and does not wipe out the
        // control, and 0.05 x 30 = 1.5 is cut to 1.
        EXPECT_FLOAT_EQ(Movement->BoostAirControl(0.1f, Movement->AirControl, FVector(0.0, 100.0, 0.0)), Case.Expected)
            << Case.Velocity.Y << " x" << Case.Multiplier;
    }
    Movement->AirControlBoostMultiplier = 2.f;
    // No air control gives exactly zero even though the boost is on and the character slow.
    EXPECT_EQ(Movement->GetAirControl(0.1f, 0.f, FVector(0.0, 100.0, 0.0)), FVector::ZeroVector);
    // The last case left the velocity at zero, so the boost applies: 100 x 0.05 x 2 = 10.
    ExpectNear(Movement->GetAirControl(0.1f, 0.05f, FVector(0.0, 100.0, 0.0)), FVector(0.0, 10.0, 0.0), 1e-5);
}

TEST_F(AirControlTest, LateralAccelerationDropsZAndIsClamped)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    Movement->Acceleration = FVector(0.0, 300.0, 500.0);
    // The 500 along Z is dropped before anything is scaled. What is left is boosted as the
    // character is not moving: 300 x 0.05 x 2 = 30.
    ExpectNear(Movement->GetFallingLateralAcceleration(0.1f), FVector(0.0, 30.0, 0.0), 1e-5);
    Movement->Acceleration = FVector(0.0, 0.0, 500.0);
    EXPECT_EQ(Movement->GetFallingLateralAcceleration(0.1f), FVector::ZeroVector);
    // Full control takes the scaling out of the way, so the result shows the clamp at 2048 alone.
    Movement->AirControl = 1.f;
    Movement->Acceleration = FVector(0.0, 1e6, 0.0);
    ExpectNear(Movement->GetFallingLateralAcceleration(0.1f), FVector(0.0, 2048.0, 0.0), 1e-3);

    EXPECT_TRUE(Movement->ShouldLimitAirControl(0.1f, FVector(0.0, 1.0, 0.0)));
    // Only the part across counts: acceleration along Z by itself gives nothing to limit.
    EXPECT_FALSE(Movement->ShouldLimitAirControl(0.1f, FVector(0.0, 0.0, 5.0)));
}

TEST_F(AirControlTest, LimitKeepsTheAccelerationOutOfWhatWasHit)
{
    struct FCase
    {
        const char* Name;
        FVector Normal;
        bool bStartPenetrating;
        FVector Acceleration;
        FVector Expected;
    };
    // Unit length, as 0.36 + 0.64 = 1, and leaning towards -Y, so acceleration along +Y runs into
    // it.
    const FVector Slope(0.0, -0.6, 0.8);
    const FCase Cases[] = {
        // Into a slope: only what runs along it (in X-Y) stays.
        {"IntoASlope", Slope, false, FVector(1000.0, 1000.0, 0.0), FVector(1000.0, 0.0, 0.0)},
        {"AwayFromASlope", Slope, false, FVector(0.0, -1000.0, 0.0), FVector(0.0, -1000.0, 0.0)},
        // A wall whose normal has no Z is left alone.
        {"IntoAWall", FVector(0.0, -1.0, 0.0), false, FVector(0.0, 1000.0, 0.0), FVector(0.0, 1000.0, 0.0)},
        {"OutOfAPenetration", FVector(0.0, -1.0, 0.0), true, FVector(0.0, -1000.0, 0.0), FVector(0.0, -1000.0, 0.0)},
        {"FurtherIntoAPenetration", FVector(0.0, -1.0, 0.0), true, FVector(0.0, 1000.0, 0.0), FVector::ZeroVector},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        FHitResult Hit(0.5f);
        Hit.bBlockingHit = true;
        Hit.bStartPenetrating = Case.bStartPenetrating;
        Hit.Normal = Case.Normal;
        Hit.ImpactNormal = Case.Normal;
        // The sign of acceleration against normal decides. On the slope 1000 x -0.6 is negative,
        // so the Y part goes and X, which runs along the slope, stays; -1000 x -0.6 is positive
        // and nothing is taken. When the hit starts in penetration the wall counts as well, and
        // pushing further in gives zero instead of a slide. The last argument leaves out the check
        // for a surface that can be landed on.
        ExpectNear(Movement->LimitAirControl(0.1f, Case.Acceleration, Hit, false), Case.Expected, 1e-6);
    }
    // A slope that can be landed on is no wall, when asked to check.
    FHitResult Floor(0.5f);
    Floor.bBlockingHit = true;
    // Normalised because the numbers are only nearly of unit length: 0.01 + 0.990025 = 1.000025.
    Floor.Normal = FVector(0.0, -0.1, 0.995).GetSafeNormal();
    Floor.ImpactNormal = Floor.Normal;
    // This acceleration also points into the surface and would lose its Y part as on the slope
    // above. With the check asked for, the surface counts as a floor and the whole of it stays.
    ExpectNear(Movement->LimitAirControl(0.1f, FVector(0.0, 1000.0, 0.0), Floor, true), FVector(0.0, 1000.0, 0.0), 1e-6);
}

using LandingTest = FMovementFixture;

TEST_F(LandingTest, EdgeLandingPreCheckLooksForARimHitInsideTheEdgeTolerance)
{
    struct FCase
    {
        const char* Name;
        FVector Normal;
        FVector ImpactNormal;
        FVector ImpactPoint;
        bool bExpected;
    };
    const FVector Rim(0.0, -0.6, 0.8);
    const FVector Up(0.0, 0.0, 1.0);
    const FCase Cases[] = {
        {"RimOfAnEdge", Rim, Up, FVector(0.0, 20.0, 412.0), true},
        {"FlatContact", Up, Up, FVector(0.0, 20.0, 412.0), false},
        {"Wall", FVector(0.0, -1.0, 0.0), Up, FVector(0.0, 20.0, 412.0), false},
        {"OutsideTheEdgeTolerance", Rim, Up, FVector(0.0, 33.9, 412.0), false},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        FHitResult Hit(0.5f);
        Hit.bBlockingHit = true;
        Hit.Normal = Case.Normal;
        Hit.ImpactNormal = Case.ImpactNormal;
        Hit.ImpactPoint = Case.ImpactPoint;
        // A rim shows in the two normals: the contact leans while the surface hit faces straight
        // up. Equal normals mean a flat contact, and a contact normal without Z is a wall. The hit
        // must also lie close enough to the character's axis: 20 across is inside the edge
        // tolerance, 33.9 is not.
        EXPECT_EQ(Movement->ShouldCheckForValidLandingSpot(0.1f, FVector::ZeroVector, Hit), Case.bExpected) << Case.Name;
    }
}

TEST_F(LandingTest, LandsInTheGroundModeAndHandsOnTheRestOfTheTime)
{
    AddFloor();
    PlaceCharacter(FVector(0.0, 0.0, CharacterHalfHeight + 2.0));
    Character->JumpCurrentCount = 1;
    FHitResult Hit(0.5f);
    // The 0.01 s left and the iteration count of 3 must reach the walking physics unchanged, so
    // that the rest of the move is neither lost nor given a new set of iterations.
    Movement->ProcessLanded(Hit, 0.01f, 3);
    EXPECT_EQ(Character->NumLanded, 1);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    // Landing gives the jumps back.
    EXPECT_EQ(Character->JumpCurrentCount, 0);
    ASSERT_EQ(Movement->PhysicsCalls.Num(), 1);
    EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Walking);
    EXPECT_FLOAT_EQ(Movement->PhysicsCalls[0].DeltaTime, 0.01f);
    EXPECT_EQ(Movement->PhysicsCalls[0].Iterations, 3);
}

TEST_F(LandingTest, AModeChosenOnLandingIsKeptAndNoTimeLeftRunsNoPhysics)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    // The character changes the mode while it is being told of the landing. The default ground
    // mode must not overwrite that choice, and the time left goes to the chosen mode.
    Character->ModeOnLanded = MOVE_Custom;
    Movement->ProcessLanded(FHitResult(0.5f), 0.01f, 0);
    EXPECT_EQ(Movement->MovementMode, MOVE_Custom);
    ASSERT_EQ(Movement->PhysicsCalls.Num(), 1);
    EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Custom);

    // Setting the fixture up again gives the second half a new character, so the custom mode and
    // the recorded call are not carried over. The floor and the character have to be placed again
    // after it.
    SetUp();
    AddFloor();
    PlaceCharacter(FVector(0.0, 0.0, CharacterHalfHeight + 2.0));
    // With no time left the mode still changes, but no physics may run.
    Movement->ProcessLanded(FHitResult(0.5f), 0.f, 0);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_TRUE(Movement->PhysicsCalls.IsEmpty());
}

TEST_F(LandingTest, PostLandingModeIsSwimmingInWaterElseTheGroundOrDefaultMode)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    Movement->GetPhysicsVolume()->bWaterVolume = true;
    Movement->SetPostLandedPhysics(FHitResult());
    EXPECT_EQ(Movement->MovementMode, MOVE_Swimming);

    // The water flag must not reach the second half, or swimming would win over the default mode
    // again.
    SetUp();
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    Movement->DefaultLandMovementMode = MOVE_Flying;
    Movement->SetPostLandedPhysics(FHitResult());
    EXPECT_EQ(Movement->MovementMode, MOVE_Flying);
}

TEST_F(LandingTest, DefaultModeWithoutAFloorFallsKeepingTheVerticalSpeed)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    Movement->Velocity = FVector(0.0, 100.0, -300.0);
    Movement->SetDefaultMovementMode();
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    // Entering walking drops the speed along Z, as the second half shows. With no floor found the
    // character ends up falling, so the -300 has to come through or the fall would start again
    // from rest.
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 100.0, -300.0));

    SetUp();
    AddFloor();
    PlaceCharacter(FVector(0.0, 0.0, CharacterHalfHeight + 2.0));
    Movement->Velocity = FVector(0.0, 100.0, -300.0);
    Movement->SetDefaultMovementMode();
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 100.0, 0.0));
}

using FormerBaseTest = FMovementFixture;

TEST_F(FormerBaseTest, DecaysByItsHalfLifeOrGoesAtOnce)
{
    struct FCase
    {
        float HalfLife;
        bool bVariable;
        double Expected;
    };
    const FCase Cases[] = {
        {0.5f, true, 50.0},
        {0.f, true, 0.0},
        {-1.f, true, 100.0},
        // p.AddFormerBaseVelocityToRootMotionOverrideWhenFalling off: gone, whatever the half-life.
        {0.5f, false, 0.0},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling = Case.bVariable;
        Movement->FormerBaseVelocityDecayHalfLife = Case.HalfLife;
        // Set anew for each case, since the decay writes its result back into this field.
        Movement->DecayingFormerBaseVelocity = FVector(0.0, 100.0, 0.0);
        Movement->DecayFormerBaseVelocity(0.5f);
        // After one half-life 100 becomes 50. A half-life of zero drops the velocity at once,
        // while a negative one means no decay and keeps all 100.
        EXPECT_NEAR(Movement->DecayingFormerBaseVelocity.Y, Case.Expected, 1e-4) << Case.HalfLife;
    }
    // The variable is global and would stay off for the tests that run after this one.
    CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
}
} // namespace
