#include "CharacterFixture.h"

#include "GameFramework/CharacterMovementConsoleVariables.h"
#include "ZVConsoleVariables.h"

using namespace CharacterTest;

namespace
{
const FVector VerticalUp(0.0, 0.0, 1.0);
const FVector SidewaysUp(0.0, 1.0, 0.0);
constexpr float Tick = 1.f / 60.f;
constexpr double GravityZ = -980.0;
} // namespace

/** The character falling in open space high above the floor, its movement stepped by hand. */
class FFallingGame : public FCharacterGame
{
protected:
    void SetUp() override
    {
        FCharacterGame::SetUp();
        Movement()->SetComponentTickEnabled(false);
    }
    void FallFrom(const FVector& Up, const FVector& InVelocity)
    {
        Movement()->CharacterUpDirection = Up;
        Character()->SetActorLocation(FVector(0.0, 0.0, 100000.0), false, nullptr, ETeleportType::TeleportPhysics);
        Movement()->SetMovementMode(MOVE_Falling);
        Movement()->Velocity = InVelocity;
        Movement()->Acceleration = FVector::ZeroVector;
    }
};

TEST_F(FFallingGame, LateralAccelerationDropsTheUpAxisAndSteersOnTheOtherTwo)
{
    struct FCase
    {
        FVector Up;
        bool bAnimRootMotion;
        float MaxAcceleration;
        FVector Expected; // for Acceleration (0, 300, 500)
    };
    const FCase Cases[] = {
        // With animation root motion: the input as it is, less its up-axis component.
        {VerticalUp, true, 2048.f, {0, 300, 0}},
        {SidewaysUp, true, 2048.f, {0, 0, 500}},
        // Air control scales it; under sideways gravity too, although it has no world X-Y part at all.
        {VerticalUp, false, 2048.f, {0, 300 * 0.35, 0}},
        {SidewaysUp, false, 2048.f, {0, 0, 500 * 0.35}},
        // Then the maximum acceleration clamps it; a maximum below the small number leaves nothing.
        {SidewaysUp, false, 100.f, {0, 0, 100}},
        {VerticalUp, false, 0.5e-4f, {0, 0, 0}},
    };
    for (const FCase& Case : Cases)
    {
        FallFrom(Case.Up, FVector(0.0, 1000.0, 1000.0)); // too fast for the air-control boost
        Movement()->RootMotionParams.bHasRootMotion = Case.bAnimRootMotion;
        Movement()->MaxAcceleration = Case.MaxAcceleration;
        Movement()->Acceleration = FVector(0.0, 300.0, 500.0);
        const FVector Lateral = Movement()->GetFallingLateralAcceleration(Tick);
        EXPECT_TRUE(Lateral.Equals(Case.Expected, 1e-3)) << Lateral.Y << "," << Lateral.Z;
    }
}

TEST_F(FFallingGame, GravityPullsAgainstTheUpDirectionAndOnlyTheOtherAxesAreSteeredOrBraked)
{
    struct FCase
    {
        FVector Up;
        FVector Velocity;
        FVector GravityPull; // the velocity's change by gravity over the tick
    };
    const FCase Cases[] = {
        {VerticalUp, {0, 200, -300}, {0, 0, GravityZ * Tick}},
        {{0, 0, -1}, {0, 200, -300}, {0, 0, -GravityZ * Tick}},
        {SidewaysUp, {0, -300, 200}, {0, GravityZ * Tick, 0}},
        {{0, -1, 0}, {0, -300, 200}, {0, -GravityZ * Tick, 0}},
    };
    for (const FCase& Case : Cases)
    {
        FallFrom(Case.Up, Case.Velocity);
        Movement()->FallingLateralFriction = 5.f; // brakes the lateral part only
        const FVector Before = Location();
        Movement()->PhysFalling(Tick, 0);
        const FZVPlayPlaneFrame Frame(Case.Up);
        const FVector Change = Movement()->Velocity - Case.Velocity;
        EXPECT_NEAR(Frame.UpComponent(Change), Frame.UpComponent(Case.GravityPull), 1e-9) << Case.Up.Y << Case.Up.Z;
        const double LateralBefore = Frame.WithoutUp(Case.Velocity).Size();
        const double LateralAfter = Frame.WithoutUp(Movement()->Velocity).Size();
        EXPECT_LT(LateralAfter, LateralBefore - 1.0) << "braked by the lateral friction";
        EXPECT_GT(LateralAfter, 0.0);
        // The move takes the mean of the velocities before and after.
        const double UpMove = Frame.UpComponent(Location() - Before);
        EXPECT_NEAR(UpMove, 0.5 * (Frame.UpComponent(Case.Velocity) + Frame.UpComponent(Movement()->Velocity)) * Tick,
                    1e-6);
    }
}

TEST_F(FFallingGame, ALongFallAlongMinusYStopsGainingSpeedAtTerminalVelocityOnlyAlongGravity)
{
    FallFrom(SidewaysUp, FVector(50.0, 0.0, 300.0));
    for (int32 Frame = 0; Frame < 300; ++Frame)
    {
        Movement()->PhysFalling(Tick, 0);
    }
    EXPECT_EQ(Movement()->Velocity.Y, -4000.0) << "the physics volume's terminal velocity";
    EXPECT_EQ(Movement()->Velocity.X, 50.0);
    EXPECT_EQ(Movement()->Velocity.Z, 300.0);
}

TEST_F(FFallingGame, AJumpsApexGetsASubstepOfItsOwnSwitchedByTheModulesVariableOnly)
{
    // A source of root motion that is not acting, to see the time given back.
    FRootMotionSource Watch;
    Watch.Time = 5.f;
    Movement()->CurrentRootMotion.RootMotionSources.Add(Watch);

    struct FCase
    {
        int32 ModuleSwitch;
        int32 EngineSwitch;
        double RiseSpeed;
        bool bSubstep;
    };
    const double EndsAtApex = -GravityZ * (Tick - 0.5e-6); // the apex half a microsecond before the tick's end
    const FCase Cases[] = {
        {1, 1, EndsAtApex, true}, {1, 0, EndsAtApex, true}, {0, 1, EndsAtApex, false},
        {1, 1, 0.05, false}, // the apex within 1e-4 s: not worth a sub-step
        {1, 1, 10.0, true},
    };
    for (const FCase& Case : Cases)
    {
        GZVForceJumpPeakSubstep = Case.ModuleSwitch;
        CharacterMovementCVars::ForceJumpPeakSubstep = Case.EngineSwitch;
        FallFrom(VerticalUp, FVector(0.0, 30.0, Case.RiseSpeed));
        Movement()->NumJumpApexAttempts = 0;
        Movement()->CurrentRootMotion.RootMotionSources[0].Time = 5.f;
        Movement()->PhysFalling(Tick, 0);

        EXPECT_EQ(Movement()->NumJumpApexAttempts, Case.bSubstep ? 1 : 0) << Case.RiseSpeed;
        const float Refund = Case.bSubstep ? Tick - static_cast<float>(Case.RiseSpeed / -GravityZ) : 0.f;
        EXPECT_NEAR(Movement()->CurrentRootMotion.RootMotionSources[0].Time, 5.f - Refund, 1e-6);
        if (Case.RiseSpeed == EndsAtApex)
        {
            // What is left after the apex is too short to simulate: the tick ends there.
            EXPECT_EQ(Movement()->Velocity.Z, Case.bSubstep ? 0.0 : Case.RiseSpeed + GravityZ * Tick);
            EXPECT_EQ(Movement()->Velocity.Y, 30.0);
        }
    }
    GZVForceJumpPeakSubstep = 1;
    CharacterMovementCVars::ForceJumpPeakSubstep = 1;
}

TEST_F(FFallingGame, TheEnginesSwitchAloneDecidesWhetherTheFormerBaseVelocityDecays)
{
    struct FCase
    {
        bool bEngineSwitch;
        bool bModuleSwitch;
        float HalfLife;
        double Kept; // share of the decaying velocity left after one tick
    };
    const FCase Cases[] = {
        {false, true, 1.f, 0.0},
        {true, false, 1.f, std::exp2(-Tick / 1.0)},
        {true, true, 0.f, 0.0},
    };
    for (const FCase& Case : Cases)
    {
        CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling = Case.bEngineSwitch;
        GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = Case.bModuleSwitch;
        FallFrom(VerticalUp, FVector::ZeroVector);
        Movement()->FormerBaseVelocityDecayHalfLife = Case.HalfLife;
        Movement()->DecayingFormerBaseVelocity = FVector(0.0, 100.0, 0.0);
        Movement()->PhysFalling(Tick, 0);
        EXPECT_NEAR(Movement()->DecayingFormerBaseVelocity.Y, 100.0 * Case.Kept, 1e-4);
    }
    CharacterMovementCVars::AddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
    GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
}

TEST_F(FFallingGame, ATinyWorldXYSpeedIsCutAlsoWhenItIsTheFallingSpeed)
{
    struct FCase
    {
        FVector Up;
        FVector Velocity;
        FVector Expected;
    };
    // Under sideways gravity world Y is the falling axis: a fall that has barely begun is stopped.
    const FCase Cases[] = {
        {SidewaysUp, {0.0, 16.33, 200.0}, {0.0, 0.0, 200.0}},
        {VerticalUp, {0.02, 0.02, 50.0}, {0.0, 0.0, 50.0 + GravityZ * Tick}},
    };
    for (const FCase& Case : Cases)
    {
        FallFrom(Case.Up, Case.Velocity);
        Movement()->PhysFalling(Tick, 0);
        EXPECT_TRUE(Movement()->Velocity.Equals(Case.Expected, 1e-4))
            << Movement()->Velocity.X << "," << Movement()->Velocity.Y << "," << Movement()->Velocity.Z;
    }
}

TEST_F(FFallingGame, ALandingEarlyInTheTickHandsTheRestOfItToWalking)
{
    // Just over the floor, moving along it and down: the fall meets the floor early in the tick.
    Movement()->CharacterUpDirection = VerticalUp;
    Character()->SetActorLocation(FVector(0.0, 0.0, 96.0 + 3.0), false, nullptr, ETeleportType::TeleportPhysics);
    Movement()->SetMovementMode(MOVE_Falling);
    Movement()->Velocity = FVector(0.0, 300.0, -600.0);
    const FVector Before = Location();
    Movement()->PhysFalling(Tick, 0);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement()->Velocity.Z, 0.0) << "walking keeps no speed along the up axis";
    // The walking physics ran for the rest of the tick: without input it braked the velocity.
    EXPECT_LT(Movement()->Velocity.Y, 300.0 - 10.0);
    EXPECT_GT(Location().Y - Before.Y, 1.0);
}

TEST_F(FFallingGame, ACharacterWedgedInAGapNarrowerThanItsPerchIsNudgedOutWithALift)
{
    // Two ledges with a gap of 60 between them: the capsule (radius 42) sticks in it, and with a perch radius
    // of 22 neither edge holds it.
    constexpr double Top = 5000.0;
    AddBox(Harness->GetWorld(), FVector(0.0, -530.0, Top - 50.0), FVector(500.0, 500.0, 50.0));
    AddBox(Harness->GetWorld(), FVector(0.0, 530.0, Top - 50.0), FVector(500.0, 500.0, 50.0));
    struct FCase
    {
        float JumpZVelocity;
        double Lift; // a quarter of the jump speed, at least 1
    };
    const FCase Cases[] = {{700.f, 175.0}, {2.f, 1.0}};
    for (const FCase& Case : Cases)
    {
        Movement()->JumpZVelocity = Case.JumpZVelocity;
        Movement()->PerchRadiusThreshold = 20.f;
        FallFrom(VerticalUp, FVector(0.0, 0.0, -600.0));
        Character()->SetActorLocation(FVector(0.0, 0.0, Top + 116.0), false, nullptr, ETeleportType::TeleportPhysics);
        FRandomStream Draws = Movement()->RandomStream;
        int32 Ticks = 0;
        while (Movement()->Velocity.Z <= 0.0 && Ticks++ < 10)
        {
            Draws = Movement()->RandomStream;
            Movement()->PhysFalling(Tick, 0);
        }
        ASSERT_EQ(Movement()->MovementMode, MOVE_Falling);
        EXPECT_EQ(Movement()->Velocity.Z, Case.Lift) << "lifted along world +Z";
        // Two draws of the component's own stream push it sideways by up to an eighth of the maximum speed.
        EXPECT_LE(FMath::Abs(Movement()->Velocity.X), 0.125 * 500.0);
        EXPECT_LE(FMath::Abs(Movement()->Velocity.Y), 0.125 * 500.0);
        Draws.FRand();
        Draws.FRand();
        EXPECT_EQ(Movement()->RandomStream.Seed, Draws.Seed);
    }
}

TEST_F(FFallingGame, WithoutAPerchRadiusTheSameGapIsLandedIn)
{
    constexpr double Top = 5000.0;
    AddBox(Harness->GetWorld(), FVector(0.0, -530.0, Top - 50.0), FVector(500.0, 500.0, 50.0));
    AddBox(Harness->GetWorld(), FVector(0.0, 530.0, Top - 50.0), FVector(500.0, 500.0, 50.0));
    FallFrom(VerticalUp, FVector(0.0, 0.0, -600.0));
    Character()->SetActorLocation(FVector(0.0, 0.0, Top + 116.0), false, nullptr, ETeleportType::TeleportPhysics);
    const uint32 Seed = Movement()->RandomStream.Seed;
    for (int32 Ticks = 0; Ticks < 10 && Movement()->MovementMode == MOVE_Falling; ++Ticks)
    {
        Movement()->PhysFalling(Tick, 0);
    }
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking) << "standing on both edges";
    EXPECT_EQ(Movement()->RandomStream.Seed, Seed) << "no nudge";
}
