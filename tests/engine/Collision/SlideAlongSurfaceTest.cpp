// Slides along what blocks a move: the movement component's slide, its slide vector and two-wall adjustment,
// and the character movement's world-Z rules for walking and falling characters.

#include "UObject/CodeGen.h"
#include "WorldCollisionFixture.h"

#include <ostream>
#include <string>

using namespace CollisionTest;

namespace
{
constexpr double Tolerance = 1e-5; // world units; slides carry the float times of their hits

/** A character that records what blocked it. Registered by hand, as generated code would. */
class ARecordingCharacter : public ACharacter
{
public:
    explicit ARecordingCharacter(const FObjectInitializer& ObjectInitializer) : ACharacter(ObjectInitializer) {}

    static UClass* StaticClass()
    {
        static UClass* Class = nullptr;
        static const UE::CodeGen::FClassParams Params = {
            &GetTransientPackage, "RecordingCharacter", nullptr, &UE::CodeGen::ConstructObject<ARecordingCharacter>,
            &ACharacter::StaticClass, &UObject::StaticClass, sizeof(ARecordingCharacter), alignof(ARecordingCharacter),
            CLASS_None, nullptr, 0, nullptr, 0};
        UE::CodeGen::ConstructUClass(Class, Params);
        return Class;
    }

    void MoveBlockedBy(const FHitResult& Impact) override { Impacts.Add(Impact); }

    TArray<FHitResult> Impacts;
};

class SlideTest : public FWorldFixture
{
protected:
    /** A character in custom mode: its movement runs the movement component's own rules. */
    UCharacterMovementComponent* PlaceCharacter(const FVector& Location)
    {
        Character = World->SpawnActor<ARecordingCharacter>(ARecordingCharacter::StaticClass(), Location);
        Movement = Character->GetCharacterMovement();
        Movement->SetMovementMode(MOVE_Custom);
        return Movement;
    }

    FVector GetLocation() const { return Character->GetActorLocation(); }

    /** The first move of Delta, then the slide of what is left of it along what stopped it. */
    float MoveAndSlide(const FVector& Delta, FHitResult& Hit)
    {
        Movement->SafeMoveUpdatedComponent(Delta, FQuat::Identity, true, Hit);
        FirstStop = GetLocation();
        return Movement->SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
    }

    ARecordingCharacter* Character = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
    FVector FirstStop;
};

// The capsule (radius 34) starts 16 left of a wall whose face is at Y = 50 and moves up and right: it stops
// at the wall, 0.1 short along the move, then slides straight up for the rest.
const FVector SlideStart(0.0, 0.0, 200.0);
const FVector SlideDelta(0.0, 100.0, 100.0);
const double WallStopY = 16.0 - 0.1 / std::sqrt(2.0);

TEST_F(SlideTest, SlidesUpAlongAWall)
{
    AddBox(FVector(0.0, 100.0, 0.0), FVector(500.0, 50.0, 1000.0));
    PlaceCharacter(SlideStart);
    FHitResult Hit;
    EXPECT_FLOAT_EQ(MoveAndSlide(SlideDelta, Hit), 1.f);

    ExpectNear(FirstStop, FVector(0.0, WallStopY, 200.0 + WallStopY), Tolerance);
    ExpectNear(GetLocation(), FVector(0.0, WallStopY, 300.0), Tolerance);
    EXPECT_TRUE(Character->Impacts.IsEmpty()); // the slide met nothing
}

TEST_F(SlideTest, StopsInACornerOfAWallAndACeiling)
{
    // The ceiling's face at Z = 330 stops the slide up; the corner leaves no way on in the plane.
    AddBox(FVector(0.0, 100.0, 0.0), FVector(500.0, 50.0, 1000.0));
    AddBox(FVector(0.0, 0.0, 430.0), FVector(500.0, 1000.0, 100.0));
    PlaceCharacter(SlideStart);
    FHitResult Hit;
    const float Applied = MoveAndSlide(SlideDelta, Hit);

    const double StopZ = 330.0 - 88.0 - 0.1;
    ExpectNear(GetLocation(), FVector(0.0, WallStopY, StopZ), Tolerance);
    EXPECT_NEAR(Applied, (StopZ - FirstStop.Z) / (SlideStart.Z + SlideDelta.Z - FirstStop.Z), 1e-6);
    ASSERT_EQ(Character->Impacts.Num(), 1);
    ExpectNear(Character->Impacts[0].ImpactNormal, FVector(0.0, 0.0, -1.0), 1e-9);
}

TEST_F(SlideTest, NoSlideWithoutABlockingHitOrAgainstTheMove)
{
    PlaceCharacter(SlideStart);
    FHitResult NoHit;
    EXPECT_EQ(Movement->SlideAlongSurface(SlideDelta, 1.f, FVector(0.0, -1.0, 0.0), NoHit), 0.f);
    FHitResult HeadOn;
    HeadOn.bBlockingHit = true;
    EXPECT_EQ(Movement->SlideAlongSurface(FVector(0.0, 100.0, 0.0), 1.f, FVector(0.0, -1.0, 0.0), HeadOn), 0.f);
    EXPECT_EQ(GetLocation(), SlideStart);
}

// The slide vector and the two-wall adjustment as the movement modes change them

struct FSurfaceCase
{
    std::string Name;
    EMovementMode Mode = MOVE_Custom;
    FVector Delta;
    FVector Normal;       // the hit's normal (the new wall for a two-wall adjustment)
    float Time = 1.f;     // the slide's time, or the hit's time for a two-wall adjustment
    FVector OldNormal;    // two-wall adjustments: the first wall's normal
    FVector Expected;
    float FloorDist = 1.f; // the walking floor's distance (blocking, level)
    float MaxStepHeight = 45.f;
};

std::ostream& operator<<(std::ostream& Stream, const FSurfaceCase& Case)
{
    return Stream << Case.Name;
}

class SurfaceRuleTest : public SlideTest, public ::testing::WithParamInterface<FSurfaceCase>
{
protected:
    void SetUp() override
    {
        SlideTest::SetUp();
        PlaceCharacter(FVector(0.0, 0.0, 500.0));
        const FSurfaceCase& Case = GetParam();
        Movement->MovementMode = Case.Mode; // set as is: entering walking would search for a floor
        Movement->MaxStepHeight = Case.MaxStepHeight;
        Movement->CurrentFloor.bBlockingHit = true;
        Movement->CurrentFloor.FloorDist = Case.FloorDist;
        Movement->CurrentFloor.HitResult.Normal = FVector(0.0, 0.0, 1.0);
        Hit.bBlockingHit = true;
        Hit.Time = Case.Time;
        Hit.Normal = Case.Normal;
        Hit.ImpactNormal = Case.Normal;
    }

    FHitResult Hit;
};

class SlideVectorTest : public SurfaceRuleTest
{
};

TEST_P(SlideVectorTest, ComputesTheSlide)
{
    const FSurfaceCase& Case = GetParam();
    ExpectNear(Movement->ComputeSlideVector(Case.Delta, Case.Time, Case.Normal, Hit), Case.Expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SlideVectorTest,
    ::testing::Values(
        FSurfaceCase{"ProjectedOntoTheSurfaceTimesTime", MOVE_Custom, FVector(0.0, 100.0, -100.0),
                     FVector(0.0, -0.6, 0.8), 0.5f, FVector(), FVector(0.0, 8.0, 6.0)},
        FSurfaceCase{"FallingOntoASlopeDoesNotBounceUp", MOVE_Falling, FVector(0.0, 100.0, -100.0),
                     FVector(0.0, -0.6, 0.8), 1.f, FVector(), FVector(0.0, 0.0, 0.0)},
        FSurfaceCase{"FallingSlideRisesNoMoreThanAsked", MOVE_Falling, FVector(0.0, 100.0, 10.0),
                     FVector(0.0, -0.8, 0.6), 1.f, FVector(), FVector(0.0, 7.5, 10.0)},
        FSurfaceCase{"FallingRemainderGoesLevelAlongTheSurface", MOVE_Falling, FVector(100.0, 0.0, -100.0),
                     FVector(-0.48, -0.36, 0.8), 1.f, FVector(), FVector(36.0, -48.0, 0.0)},
        FSurfaceCase{"FallingSlideGoingDownIsKept", MOVE_Falling, FVector(0.0, 100.0, -100.0),
                     FVector(0.0, -0.6, -0.8), 1.f, FVector(), FVector(0.0, 112.0, -84.0)},
        FSurfaceCase{"WalkingSlideIsNotLimited", MOVE_Walking, FVector(0.0, 100.0, 10.0), FVector(0.0, -0.8, 0.6),
                     1.f, FVector(), FVector(0.0, 40.8, 54.4)}),
    [](const ::testing::TestParamInfo<FSurfaceCase>& Info) { return Info.param.Name; });

class TwoWallAdjustTest : public SurfaceRuleTest
{
};

TEST_P(TwoWallAdjustTest, AdjustsTheSlideAtTheSecondWall)
{
    const FSurfaceCase& Case = GetParam();
    FVector Delta = Case.Delta;
    Movement->TwoWallAdjust(Delta, Hit, Case.OldNormal);
    ExpectNear(Delta, Case.Expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, TwoWallAdjustTest,
    ::testing::Values(
        // In the play plane the crease of two walls runs along depth (X): nothing of an in-plane move is left.
        FSurfaceCase{"RightCornerStops", MOVE_Custom, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -1.0), 0.3f,
                     FVector(0.0, -1.0, 0.0), FVector(0.0, 0.0, 0.0)},
        FSurfaceCase{"SharpCornerStops", MOVE_Custom, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.6, -0.8), 0.3f,
                     FVector(0.0, -1.0, 0.0), FVector(0.0, 0.0, 0.0)},
        FSurfaceCase{"CornerKeepsTheMoveAlongTheCrease", MOVE_Custom, FVector(10.0, 0.0, 50.0),
                     FVector(0.0, 0.0, -1.0), 0.5f, FVector(0.0, -1.0, 0.0), FVector(5.0, 0.0, 0.0)},
        FSurfaceCase{"WideCornerFollowsTheNewWall", MOVE_Custom, FVector(0.0, 0.0, 50.0), FVector(0.0, -0.6, -0.8),
                     0.5f, FVector(0.0, -1.0, 0.0), FVector(0.0, -12.0, 9.0)},
        FSurfaceCase{"HeadOnIntoTheNewWallStops", MOVE_Custom, FVector(0.0, 0.0, 50.0), FVector(0.0, 0.0, -1.0),
                     0.5f, FVector(0.0, -0.6, -0.8), FVector(0.0, 0.0, 0.0)},
        FSurfaceCase{"SameWallAgainIsNudgedOff", MOVE_Custom, FVector(0.0, 0.0, 50.0), FVector(0.0, -1.0, 0.0),
                     0.5f, FVector(0.0, -1.0, 0.0), FVector(0.0, -0.01, 25.0)},
        FSurfaceCase{"WalkingClimbsAWalkableSlopeKeepingItsLateralMove", MOVE_Walking, FVector(0.0, 100.0, 0.0),
                     FVector(0.0, -0.6, 0.8), 0.5f, FVector(0.0, 0.0, 1.0), FVector(0.0, 50.0, 37.5)},
        FSurfaceCase{"WalkingClimbIsCappedAtTheStepHeight", MOVE_Walking, FVector(0.0, 100.0, 0.0),
                     FVector(0.0, -0.6, 0.8), 0.5f, FVector(0.0, 0.0, 1.0), FVector(0.0, 40.0, 30.0), 1.f, 30.f},
        FSurfaceCase{"WalkingIsNotPushedIntoItsFloor", MOVE_Walking, FVector(0.0, 100.0, 0.0),
                     FVector(0.0, -0.6, -0.8), 0.5f, FVector(0.0, -1.0, 0.0), FVector(0.0, 32.0, 0.0)},
        FSurfaceCase{"WalkingHighAboveItsFloorGoesDown", MOVE_Walking, FVector(0.0, 100.0, 0.0),
                     FVector(0.0, -0.6, -0.8), 0.5f, FVector(0.0, -1.0, 0.0), FVector(0.0, 32.0, -24.0), 3.f}),
    [](const ::testing::TestParamInfo<FSurfaceCase>& Info) { return Info.param.Name; });

class CharacterSlideNormalTest : public SurfaceRuleTest
{
};

// A ceiling facing down and left meets a move right: how far the slide goes shows the normal it used. The
// world is empty, so the slide's move completes. (A normal facing up asks the game's IsWalkable.)
TEST_P(CharacterSlideNormalTest, SlidesAlongTheNormalItsModeAllows)
{
    const FSurfaceCase& Case = GetParam();
    const FVector Start = GetLocation();
    const float Applied = Movement->SlideAlongSurface(Case.Delta, Case.Time, Case.Normal, Hit);
    ExpectNear(GetLocation() - Start, Case.Expected, Tolerance);
    EXPECT_EQ(Applied, Case.Expected.IsZero() ? 0.f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CharacterSlideNormalTest,
    ::testing::Values(
        FSurfaceCase{"WalkingOnItsFloorIsNotPushedDown", MOVE_Walking, FVector(0.0, 100.0, 0.0),
                     FVector(0.0, -0.6, -0.8), 1.f, FVector(), FVector(0.0, 0.0, 0.0)},
        FSurfaceCase{"WalkingHighAboveItsFloorSlidesDown", MOVE_Walking, FVector(0.0, 100.0, 0.0),
                     FVector(0.0, -0.6, -0.8), 1.f, FVector(), FVector(0.0, 64.0, -48.0), 3.f},
        FSurfaceCase{"FallingSlidesDown", MOVE_Falling, FVector(0.0, 100.0, 0.0), FVector(0.0, -0.6, -0.8), 1.f,
                     FVector(), FVector(0.0, 64.0, -48.0)},
        FSurfaceCase{"WalkingKeepsAnUpwardSlideOffTheCeiling", MOVE_Walking, FVector(0.0, 100.0, 50.0),
                     FVector(0.0, -0.6, -0.8), 0.5f, FVector(), FVector(0.0, 0.0, 25.0)}),
    [](const ::testing::TestParamInfo<FSurfaceCase>& Info) { return Info.param.Name; });
} // namespace
