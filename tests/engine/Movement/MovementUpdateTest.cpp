// The movement update of one frame: pushes and launches, the jump check before the mode's physics, input into
// acceleration, an overriding root-motion source, the sub-step time, and a character turned off.

#include "GameFramework/MovementBaseUtility.h"
#include "MovementFixture.h"

#include <cmath>

using namespace MovementTest;

namespace
{
// Timing for each test here, rounded to float. Expected values that involve a force multiply by
// this same constant rather than by 1/60 in double, so exact comparisons stay possible.
constexpr float Frame = 1.f / 60.f;

class MovementUpdateTest : public FMovementFixture
{
protected:
    // Runs the whole component tick instead of PerformMovement alone. Tests that queue input or a
    // jump need it, because the tick is where those requests are picked up; tests that set pending
    // pushes or velocity directly call PerformMovement.
    void Tick() { Movement->TickComponent(Frame, LEVELTICK_All, nullptr); }
};

TEST_F(MovementUpdateTest, WithoutAModeNothingMovesAndPendingPushesAreDropped)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0), MOVE_None);
    Movement->PendingLaunchVelocity = FVector(0.0, 0.0, 500.0);
    Movement->PendingImpulseToApply = FVector(0.0, 100.0, 0.0);
    Movement->PerformMovement(Frame);
    EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
    EXPECT_EQ(Movement->PendingLaunchVelocity, FVector::ZeroVector);
    EXPECT_EQ(Movement->PendingImpulseToApply, FVector::ZeroVector);
    EXPECT_TRUE(Movement->PhysicsCalls.IsEmpty());
}

TEST_F(MovementUpdateTest, ALaunchBecomesTheVelocityOfAFall)
{
    // The floor has to exist before the character is placed: switching to walking searches for a
    // floor at once and makes it the base.
    AddFloor();
    PlaceWalkingCharacter();
    Movement->PendingLaunchVelocity = FVector(0.0, 100.0, 500.0);
    Movement->PerformMovement(Frame);
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 100.0, 500.0));
    EXPECT_EQ(Movement->PendingLaunchVelocity, FVector::ZeroVector);
    EXPECT_TRUE(Movement->bForceNextFloorCheck);
    ASSERT_EQ(Movement->PhysicsCalls.Num(), 1);
    EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Falling);
    // The recorded call has the full frame and iteration 0, so the switch to falling came before
    // any physics and cost no time in walking. The recording physics adds no gravity, which is why
    // the velocity above can be compared exactly.
    EXPECT_FLOAT_EQ(Movement->PhysicsCalls[0].DeltaTime, Frame);
    EXPECT_EQ(Movement->PhysicsCalls[0].Iterations, 0);
}

TEST_F(MovementUpdateTest, AnUpwardPushLiftsOffOnlyWhenItBeatsGravity)
{
    struct FCase
    {
        // An impulse changes the velocity by its full value, a force by its value times the frame.
        // In the third case 10 + 600 / 60 = 20 beats 16.3, although the same impulse alone does
        // not.
        FVector Impulse;
        FVector Force;
        EMovementMode Expected;
    };
    // Gravity takes 980 / 60 = 16.3 in the frame.
    const FCase Cases[] = {
        {FVector(0.0, 0.0, 100.0), FVector::ZeroVector, MOVE_Falling},
        {FVector(0.0, 0.0, 10.0), FVector::ZeroVector, MOVE_Walking},
        {FVector(0.0, 0.0, 10.0), FVector(0.0, 0.0, 600.0), MOVE_Falling},
    };
    for (const FCase& Case : Cases)
    {
        // The framework has already run SetUp once for this test; running it again gives each case
        // a new start, so a character that lifted off in one case cannot influence the next. Floor
        // and character must then be made again, in that order.
        SetUp();
        AddFloor();
        PlaceWalkingCharacter();
        Movement->PendingImpulseToApply = Case.Impulse;
        Movement->PendingForceToApply = Case.Force;
        Movement->ApplyAccumulatedForces(Frame);
        EXPECT_EQ(Movement->MovementMode, Case.Expected) << Case.Impulse.Z << " " << Case.Force.Z;
        // Calling ApplyAccumulatedForces by itself keeps the result visible: in the second case
        // the character goes on walking and still has Z = 10, which a later step that levels
        // ground velocity would clear.
        EXPECT_NEAR(Movement->Velocity.Z, Case.Impulse.Z + Case.Force.Z * Frame, 1e-9);
        EXPECT_EQ(Movement->PendingImpulseToApply, FVector::ZeroVector);
        EXPECT_EQ(Movement->PendingForceToApply, FVector::ZeroVector);
    }
}

TEST_F(MovementUpdateTest, LevelPushesAddToTheVelocityBeforeThePhysicsAndAreThenDropped)
{
    AddFloor();
    PlaceWalkingCharacter();
    // X starts as negative zero for the sign check below. EXPECT_EQ cannot tell the two zeros
    // apart, so the vector comparison alone would pass either way.
    Movement->Velocity = FVector(-0.0, 50.0, 0.0);
    Movement->PendingImpulseToApply = FVector(0.0, 100.0, 0.0);
    Movement->PendingForceToApply = FVector(0.0, 600.0, 0.0);
    Movement->PerformMovement(Frame);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 50.0 + 100.0 + 600.0 * Frame, 0.0));
    // The sum turns a negative zero positive, as adding any push does.
    EXPECT_FALSE(std::signbit(Movement->Velocity.X));
    EXPECT_EQ(Movement->PendingImpulseToApply, FVector::ZeroVector);
    EXPECT_EQ(Movement->PendingForceToApply, FVector::ZeroVector);
    ASSERT_EQ(Movement->PhysicsCalls.Num(), 1);
    EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Walking);
}

TEST_F(MovementUpdateTest, AFrameTurnsInputIntoAccelerationAndRunsTheModesPhysics)
{
    AddFloor();
    PlaceWalkingCharacter();
    // Z is removed before the input is limited to length 1. Limiting (0, 1, 0.5) first would
    // shrink Y to about 0.894 and give roughly 1832 instead of 2048.
    Movement->AddInputVector(FVector(0.0, 1.0, 0.5));
    Tick();
    // Walking input has no Z; full input is the maximum acceleration.
    EXPECT_EQ(Movement->Acceleration, FVector(0.0, 2048.0, 0.0));
    EXPECT_FLOAT_EQ(Movement->AnalogInputModifier, 1.f);
    ASSERT_EQ(Movement->PhysicsCalls.Num(), 1);
    EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Walking);
}

TEST_F(MovementUpdateTest, AJumpRequestedBeforeTheFrameFallsInThatFrame)
{
    AddFloor();
    PlaceWalkingCharacter();
    Character->Jump();
    Tick();
    // Exact, because the recording physics takes no gravity off the jump speed.
    EXPECT_EQ(Movement->Velocity.Z, Movement->JumpZVelocity);
    ASSERT_EQ(Movement->PhysicsCalls.Num(), 1);
    EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Falling);
    EXPECT_FLOAT_EQ(Movement->PhysicsCalls[0].DeltaTime, Frame);
    // The request was used up before the physics.
    EXPECT_FALSE(Character->bPressedJump);
}

TEST_F(MovementUpdateTest, AnOverridingSourceSetsTheVelocityBeforeThePhysics)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    FRootMotionSource Source;
    Source.Velocity = FVector(0.0, 300.0, 0.0);
    // Two frames long, so the first two updates use the source and the third finds it expired. The
    // accumulate mode is left at its default, which this test relies on being the overriding one.
    Source.Duration = 2.f * Frame;
    Movement->ApplyRootMotionSource(Source);
    Movement->Velocity = FVector(0.0, 0.0, -100.0);
    Movement->PerformMovement(Frame);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 300.0, 0.0));
    // Past its duration it is gone and the velocity is the character's own again.
    Movement->PerformMovement(Frame);
    // The second update left the source's velocity in place, and the recording physics never
    // changes it. A fresh value is needed to show that the third update no longer overrides it.
    Movement->Velocity = FVector(0.0, 0.0, -100.0);
    Movement->PerformMovement(Frame);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 0.0, -100.0));
    EXPECT_TRUE(Movement->CurrentRootMotion.RootMotionSources.IsEmpty());
}

TEST_F(MovementUpdateTest, SubStepsStayWithinTheLongestStepAndHalveTheRest)
{
    struct FCase
    {
        float Remaining;
        int32 Iterations;
        float Expected;
    };
    // A rest that is too long is halved, not cut at the longest step: 0.08 gives 0.04 twice rather
    // than a full step and a short remainder. 0.03 fits and goes whole. The last case shows the
    // lower bound, where the step returned is longer than the time remaining.
    const FCase Cases[] = {
        {0.1f, 0, 0.05f}, {0.08f, 0, 0.04f}, {0.03f, 0, 0.03f},
        // At the last iteration the whole rest goes.
        {0.1f, 8, 0.1f},
        {1e-8f, 0, 1e-6f},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        EXPECT_FLOAT_EQ(Movement->GetSimulationTimeStep(Case.Remaining, Case.Iterations), Case.Expected)
            << Case.Remaining << " after " << Case.Iterations;
    }
}

TEST_F(MovementUpdateTest, ATurnedOffCharacterStopsAndCollidesWithNothing)
{
    AddFloor();
    PlaceWalkingCharacter();
    // Both start nonzero so that the zeros after TurnOff are its doing.
    Movement->Velocity = FVector(0.0, 300.0, 0.0);
    Movement->Acceleration = FVector(0.0, 2048.0, 0.0);
    Character->TurnOff();
    EXPECT_EQ(Movement->MovementMode, MOVE_None);
    EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
    EXPECT_EQ(Movement->Acceleration, FVector::ZeroVector);
    EXPECT_FALSE(Character->GetActorEnableCollision());
    // New input must not start the character again. PlaceCharacter lets physics run without a
    // controller, so the empty call list comes from the character being off, not from the absent
    // controller.
    Movement->AddInputVector(FVector(0.0, 1.0, 0.0));
    Tick();
    EXPECT_TRUE(Movement->PhysicsCalls.IsEmpty());
}
} // namespace

namespace
{
TEST_F(MovementUpdateTest, EveryComponentDrawsTheSameNumbersAndNoBaseSimulates)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    // PlaceCharacter overwrites Movement, so the first component has to be kept before the second
    // character is placed.
    UCharacterMovementComponent* First = Movement;
    PlaceCharacter(FVector(0.0, 300.0, 500.0));
    for (int32 Draw = 0; Draw < 4; ++Draw)
    {
        // One draw from each stream per round keeps the two in step; an extra draw on either side
        // would shift all later comparisons.
        const float Value = First->RandomStream.FRand();
        EXPECT_EQ(Value, Movement->RandomStream.FRand()) << Draw;
        EXPECT_GE(Value, 0.f);
        EXPECT_LT(Value, 1.f);
    }
    // A movable box is used because a fixed one could hardly be expected to simulate; a null base
    // must be accepted as well.
    const UBoxComponent* Platform =
        AddBox(FVector::ZeroVector, FVector(50.0), FQuat::Identity, EComponentMobility::Movable);
    EXPECT_FALSE(MovementBaseUtility::IsSimulatedBase(Platform));
    EXPECT_FALSE(MovementBaseUtility::IsSimulatedBase(nullptr));
}
} // namespace
