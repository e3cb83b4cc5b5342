// The velocity of a step: friction, braking and its sub-steps, the input's speed limit, and the per-mode
// limits.

#include "MovementFixture.h"

#include <ostream>

using namespace MovementTest;

namespace
{
// The expected values below are worked out in double with 1/60, while the step itself is a float;
// the 1e-3 tolerance in the test covers the difference.
constexpr float Frame = 1.f / 60.f;

// Cases fill this in by position, and a case that changes a late field must also spell out the
// ones before it. A new field therefore belongs at the end, with a default.
struct FCalcCase
{
    const char* Name;
    FVector Velocity;
    FVector Acceleration;
    // Only Y is listed, since all cases move along Y; the test itself checks that X and Z stay
    // exactly zero.
    double ExpectedY;
    float DeltaTime = Frame;
    float AnalogInputModifier = 1.f;
    float MinAnalogWalkSpeed = 0.f;
    bool bFluid = false;
    // Chooses the component's own BrakingFriction, which the test sets to 1, over the friction
    // passed to CalcVelocity.
    bool bSeparateBrakingFriction = false;
    float BrakingDeceleration = 2048.f;
};

// Lets the test framework print a case by name in failures instead of as raw bytes. It is found
// through the namespace of FCalcCase and has to stay in it.
std::ostream& operator<<(std::ostream& Out, const FCalcCase& Case)
{
    return Out << Case.Name;
}

// The parameter interface is mixed in because the fixture base is a plain one without parameters.
class CalcVelocityTest : public FMovementFixture, public ::testing::WithParamInterface<FCalcCase>
{
};

// Walking defaults: speed 600, friction 8 (braking friction 8 x 2), braking deceleration 2048; along Y.
const FCalcCase CalcCases[] = {
    {"AcceleratesFromRest", FVector::ZeroVector, FVector(0.0, 2048.0, 0.0), 2048.0 / 60.0},
    {"ClampsAtTheSpeedLimit", FVector(0.0, 590.0, 0.0), FVector(0.0, 2048.0, 0.0), 600.0},
    {"BrakesWithoutInput", FVector(0.0, 600.0, 0.0), FVector::ZeroVector, 600.0 - (16.0 * 600.0 + 2048.0) / 60.0},
    {"StopsBelowTheBrakeToStopSpeed", FVector(0.0, 40.0, 0.0), FVector::ZeroVector, 0.0},
    {"NeverTurnsAroundWhenBraking", FVector(0.0, 20.0, 0.0), FVector::ZeroVector, 0.0},
    {"StopsANearlyZeroSpeedWithoutDeceleration", FVector(0.0, 0.005, 0.0), FVector::ZeroVector, 0.0, Frame, 1.f,
     0.f, false, false, 0.f},
    // Over the limit while pushing on: braking stops at the limit, the input adds nothing past it.
    {"BrakesDownToTheLimitWhenOverIt", FVector(0.0, 700.0, 0.0), FVector(0.0, 2048.0, 0.0), 600.0},
    // 602 is within the 1% allowance: no braking, friction turns the velocity toward the input.
    {"WithinTheAllowanceTurnsInsteadOfBraking", FVector(0.0, 602.0, 0.0), FVector(0.0, -2048.0, 0.0),
     602.0 - 1204.0 * 8.0 / 60.0 - 2048.0 / 60.0},
    {"AnalogInputLowersTheLimit", FVector(0.0, 290.0, 0.0), FVector(0.0, 1024.0, 0.0), 300.0, Frame, 0.5f},
    {"MinimumAnalogSpeedRaisesIt", FVector(0.0, 290.0, 0.0), FVector(0.0, 1024.0, 0.0), 290.0 + 1024.0 / 60.0, Frame,
     0.5f, 400.f},
    {"FluidFrictionAfterBraking", FVector(0.0, 300.0, 0.0), FVector::ZeroVector, 300.0 * (1.0 - 16.0 / 60.0) * (1.0 - 8.0 / 60.0),
     Frame, 1.f, 0.f, true, false, 0.f},
    // BrakingFriction 1 in place of the ground friction, times the factor 2.
    {"SeparateBrakingFriction", FVector(0.0, 300.0, 0.0), FVector::ZeroVector, 300.0 * (1.0 - 2.0 / 60.0), Frame, 1.f,
     0.f, false, true, 0.f},
    {"TooShortAStepChangesNothing", FVector(0.0, 300.0, 0.0), FVector(0.0, 2048.0, 0.0), 300.0, 1e-7f},
};

// Some cases worked through: 590 + 2048 / 60 = 624.1 is cut to 600. At 700, braking alone would
// reach 700 - (16 x 700 + 2048) / 60 = 479.2, so it is held at 600. From 20, braking would give 20
// - 39.5, a reversal, so the result is 0. With half input the limit is 300 and 290 + 17.1 is cut
// to it, while a minimum of 400 lets 307.1 stand.
TEST_P(CalcVelocityTest, Step)
{
    const FCalcCase& Case = GetParam();
    // No floor is needed: the mode is set as is and CalcVelocity is called directly.
    PlaceCharacter(FVector(0.0, 0.0, 500.0), MOVE_Walking);
    Movement->Velocity = Case.Velocity;
    Movement->Acceleration = Case.Acceleration;
    // Set by hand, because the update that derives it from the input does not run here.
    Movement->AnalogInputModifier = Case.AnalogInputModifier;
    Movement->MinAnalogWalkSpeed = Case.MinAnalogWalkSpeed;
    Movement->bUseSeparateBrakingFriction = Case.bSeparateBrakingFriction;
    // Set in every case, even those that leave the separate friction off; their results with
    // factor 16 show that it is then ignored.
    Movement->BrakingFriction = 1.f;
    Movement->CalcVelocity(Case.DeltaTime, Movement->GroundFriction, Case.bFluid, Case.BrakingDeceleration);
    EXPECT_NEAR(Movement->Velocity.Y, Case.ExpectedY, 1e-3);
    EXPECT_EQ(Movement->Velocity.X, 0.0);
    EXPECT_EQ(Movement->Velocity.Z, 0.0);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CalcVelocityTest, ::testing::ValuesIn(CalcCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

using BrakingTest = FMovementFixture;

TEST_F(BrakingTest, SubStepsHalveTheRestAndKeepWithinTheirBounds)
{
    struct FCase
    {
        float SubStepTime;
        double Expected;
    };
    // 0.1 s of friction 16 (8 x 2) from 300. Sub-steps of 1/33 s: 1/33, 1/33, then the rest halved twice.
    const double Rest = (0.1 - 2.0 / 33.0) / 2.0;
    // Friction acts linearly within a sub-step, so the split changes the result, here about 37.3.
    // A single step of 0.1 would give the factor 1 - 1.6, which is below zero.
    const double Default = 300.0 * (1.0 - 16.0 / 33.0) * (1.0 - 16.0 / 33.0) * (1.0 - 16.0 * Rest) * (1.0 - 16.0 * Rest);
    const FCase Cases[] = {
        {1.f / 33.f, Default},
        // A sub-step time of 1 s is held at 1/20: two steps of 0.05.
        {1.f, 300.0 * 0.2 * 0.2},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0), MOVE_Walking);
    for (const FCase& Case : Cases)
    {
        Movement->BrakingSubStepTime = Case.SubStepTime;
        // Braking changes the velocity in place, so each case has to start from 300 again. The
        // zero deceleration leaves friction as the only effect.
        Movement->Velocity = FVector(0.0, 300.0, 0.0);
        Movement->ApplyVelocityBraking(0.1f, 8.f, 0.f);
        EXPECT_NEAR(Movement->Velocity.Y, Case.Expected, 1e-3) << Case.SubStepTime;
    }
}

TEST_F(BrakingTest, DecelerationKeepsTheStartingDirectionAndNoFrictionNoDecelerationChangesNothing)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0), MOVE_Walking);
    // The speed is 500 and loses 0.1 x 1000 = 100, leaving 400 along the same direction. Z is
    // braked along with Y, even in walking mode.
    Movement->Velocity = FVector(0.0, 300.0, 400.0);
    Movement->ApplyVelocityBraking(0.1f, 0.f, 1000.f);
    // One step of 0.1 s at 1000 against the direction (0, 0.6, 0.8).
    ExpectNear(Movement->Velocity, FVector(0.0, 240.0, 320.0), 1e-3);

    Movement->Velocity = FVector(0.0, 300.0, 0.0);
    // The factor multiplies the friction passed in, so 8 becomes 0. With no deceleration either,
    // the velocity must come back untouched, hence the exact comparison.
    Movement->BrakingFrictionFactor = 0.f;
    Movement->ApplyVelocityBraking(0.1f, 8.f, 0.f);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 300.0, 0.0));
}

TEST_F(BrakingTest, LimitsPerMode)
{
    struct FCase
    {
        EMovementMode Mode;
        float MaxSpeed;
        float Braking;
        float MinAnalog;
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    // Each limit gets a different value, so that a mode reading the wrong one shows up. Falling
    // shares the walking speed and the minimum analog speed but has its own braking; custom has a
    // speed and no braking.
    Movement->MaxWalkSpeed = 1.f;
    Movement->MaxSwimSpeed = 2.f;
    Movement->MaxFlySpeed = 3.f;
    Movement->MaxCustomMovementSpeed = 4.f;
    Movement->BrakingDecelerationWalking = 10.f;
    Movement->BrakingDecelerationFalling = 20.f;
    Movement->BrakingDecelerationSwimming = 30.f;
    Movement->BrakingDecelerationFlying = 40.f;
    Movement->MinAnalogWalkSpeed = 7.f;
    const FCase Cases[] = {
        {MOVE_Walking, 1.f, 10.f, 7.f}, {MOVE_Falling, 1.f, 20.f, 7.f}, {MOVE_Swimming, 2.f, 30.f, 0.f},
        {MOVE_Flying, 3.f, 40.f, 0.f},  {MOVE_Custom, 4.f, 0.f, 0.f},   {MOVE_None, 0.f, 0.f, 0.f},
    };
    for (const FCase& Case : Cases)
    {
        // Assigned directly to skip the work of a mode change, as only the lookups by mode are
        // tested.
        Movement->MovementMode = Case.Mode;
        EXPECT_EQ(Movement->GetMaxSpeed(), Case.MaxSpeed) << int(Case.Mode);
        EXPECT_EQ(Movement->GetMaxBrakingDeceleration(), Case.Braking) << int(Case.Mode);
        EXPECT_EQ(Movement->GetMinAnalogSpeed(), Case.MinAnalog) << int(Case.Mode);
    }
    // Crouched walking has its own limit.
    Movement->MovementMode = MOVE_Walking;
    // The loop ended in MOVE_None, whose limit is 0, so walking is set again first. The crouch
    // flag is set directly, without a real crouch, and 5 must then replace the walking limit of 1.
    Movement->MaxWalkSpeedCrouched = 5.f;
    Character->bIsCrouched = true;
    EXPECT_EQ(Movement->GetMaxSpeed(), 5.f);
}
} // namespace
