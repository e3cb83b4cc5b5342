// Root-motion sources: their lifetime, the application step (override, additive, lift-off) and the restore
// step, and the mode change that keeps a left base's velocity in the velocity saved before additive motion.

#include "MovementFixture.h"

using namespace MovementTest;

namespace
{
constexpr float Frame = 1.f / 60.f;

FRootMotionSource MakeSource(ERootMotionAccumulateMode Mode, const FVector& Velocity, float Duration = -1.f)
{
    FRootMotionSource Source;
    Source.AccumulateMode = Mode;
    Source.Velocity = Velocity;
    Source.Duration = Duration;
    return Source;
}

class RootMotionTest : public FMovementFixture
{
protected:
    /** Adds the source and readies the sources for a step, as the movement update does. */
    void Apply(const FRootMotionSource& Source)
    {
        Movement->ApplyRootMotionSource(Source);
        Movement->CurrentRootMotion.PrepareRootMotion(Frame);
    }
};

TEST_F(RootMotionTest, AdditiveVelocityIsAddedAndTakenOutAgain)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    Apply(MakeSource(ERootMotionAccumulateMode::Additive, FVector(0.0, 100.0, 0.0)));
    Movement->Velocity = FVector(0.0, 50.0, -200.0);
    Movement->ApplyRootMotionToVelocity(Frame);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 150.0, -200.0));
    EXPECT_TRUE(Movement->CurrentRootMotion.bIsAdditiveVelocityApplied);

    // Whatever happened to the velocity since, the restore brings back the one before the addition.
    Movement->Velocity.Z = -250.0;
    Movement->RestorePreAdditiveRootMotionVelocity();
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 50.0, -200.0));
    EXPECT_FALSE(Movement->CurrentRootMotion.bIsAdditiveVelocityApplied);
    Movement->Velocity = FVector(1.0, 2.0, 3.0);
    Movement->RestorePreAdditiveRootMotionVelocity();
    EXPECT_EQ(Movement->Velocity, FVector(1.0, 2.0, 3.0));
}

TEST_F(RootMotionTest, OverrideReplacesTheVelocityAndAddsALeftBaseWhileFalling)
{
    struct FCase
    {
        const char* Name;
        bool bIgnoreZ;
        EMovementMode Mode;
        FVector Expected;
    };
    const FVector Decaying(10.0, 20.0, 30.0);
    const FCase Cases[] = {
        {"Falling", false, MOVE_Falling, FVector(10.0, 320.0, 130.0)},
        // Its own Z kept, the base's Z not added.
        {"FallingIgnoringZ", true, MOVE_Falling, FVector(10.0, 320.0, -200.0)},
        {"Flying", false, MOVE_Flying, FVector(0.0, 300.0, 100.0)},
    };
    for (const FCase& Case : Cases)
    {
        SetUp();
        PlaceCharacter(FVector(0.0, 0.0, 500.0), Case.Mode);
        FRootMotionSource Source = MakeSource(ERootMotionAccumulateMode::Override, FVector(0.0, 300.0, 100.0));
        if (Case.bIgnoreZ)
        {
            Source.Settings = ERootMotionSourceSettingsFlags::IgnoreZAccumulate;
        }
        Apply(Source);
        Movement->DecayingFormerBaseVelocity = Decaying;
        Movement->Velocity = FVector(0.0, 50.0, -200.0);
        Movement->ApplyRootMotionToVelocity(Frame);
        EXPECT_EQ(Movement->Velocity, Case.Expected) << Case.Name;
        EXPECT_EQ(Movement->CurrentRootMotion.HasOverrideVelocityWithIgnoreZAccumulate(), Case.bIgnoreZ);
    }
}

TEST_F(RootMotionTest, LiftsOffTheGroundOnlyAboveWhatGravityTakesInTheStep)
{
    struct FCase
    {
        double LiftZ;
        EMovementMode Expected;
    };
    // Gravity takes 980 / 60 = 16.3 in a frame.
    const FCase Cases[] = {{500.0, MOVE_Falling}, {16.0, MOVE_Walking}, {-500.0, MOVE_Walking}};
    for (const FCase& Case : Cases)
    {
        SetUp();
        PlaceCharacter(FVector(0.0, 0.0, 500.0), MOVE_Walking);
        Apply(MakeSource(ERootMotionAccumulateMode::Additive, FVector(0.0, 0.0, Case.LiftZ)));
        Movement->ApplyRootMotionToVelocity(Frame);
        EXPECT_EQ(Movement->MovementMode, Case.Expected) << Case.LiftZ;
    }
}

TEST_F(RootMotionTest, ASourceRunsForItsDurationAndIsThenRemoved)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    FRootMotionSourceGroup& Group = Movement->CurrentRootMotion;
    const uint16 First = Movement->ApplyRootMotionSource(MakeSource(ERootMotionAccumulateMode::Override, FVector(0.0, 1.0, 0.0), 0.5f));
    EXPECT_NE(First, 0);
    // Both steps that begin before its end use it.
    for (int32 Step = 0; Step < 2; ++Step)
    {
        Group.PrepareRootMotion(0.25f);
        EXPECT_TRUE(Group.HasOverrideVelocity()) << Step;
    }
    EXPECT_FALSE(Group.HasActiveRootMotionSources());
    // Time given back (a sub-step that ends early) keeps it going.
    Group.RootMotionSources[0].Time -= 0.1f;
    Group.CleanUpInvalidRootMotion();
    ASSERT_EQ(Group.RootMotionSources.Num(), 1);
    Group.PrepareRootMotion(0.25f);
    EXPECT_TRUE(Group.HasOverrideVelocity());
    Group.CleanUpInvalidRootMotion();
    EXPECT_TRUE(Group.RootMotionSources.IsEmpty());
    Group.PrepareRootMotion(0.25f);
    EXPECT_FALSE(Group.HasVelocity());

    // Removed by name.
    FRootMotionSource Named = MakeSource(ERootMotionAccumulateMode::Additive, FVector(0.0, 1.0, 0.0));
    Named.InstanceName = FName("Dash");
    const uint16 Second = Movement->ApplyRootMotionSource(Named);
    EXPECT_NE(Second, First);
    Movement->RemoveRootMotionSourceByName(FName("Dash"));
    EXPECT_FALSE(Group.HasActiveRootMotionSources());
}

TEST_F(RootMotionTest, LeavingAMovingBaseDuringTheMoveKeepsItsVelocityThroughTheRestore)
{
    UBoxComponent* Platform =
        AddBox(FVector(0.0, 0.0, -50.0), FVector(500.0, 1000.0, 50.0), FQuat::Identity, EComponentMobility::Movable);
    Platform->ComponentVelocity = FVector(0.0, 200.0, 0.0);
    PlaceWalkingCharacter();
    ASSERT_EQ(Movement->GetMovementBase(), Platform);
    Movement->Velocity = FVector(0.0, 100.0, 0.0);
    // Inside the movement update: an additive lift takes the character off its base.
    Movement->bMovementInProgress = true;
    Apply(MakeSource(ERootMotionAccumulateMode::Additive, FVector(0.0, 0.0, 500.0)));
    Movement->ApplyRootMotionToVelocity(Frame);
    Movement->bMovementInProgress = false;
    ASSERT_EQ(Movement->MovementMode, MOVE_Falling);
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 300.0, 500.0));
    Movement->RestorePreAdditiveRootMotionVelocity();
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 300.0, 0.0));
}
} // namespace
