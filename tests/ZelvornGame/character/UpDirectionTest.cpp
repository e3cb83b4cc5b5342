/*
 * Covers how the movement component reads, stores and changes its up direction. The first tests
 * use bare components and write the direction straight into the field, so they see only the
 * queries that derive from it. The later ones go through SetCharacterUpDirection, and those on the
 * character's game also check what a change sets off: the gravity event and the switch from
 * walking to falling.
 */
#include "CharacterFixture.h"

using namespace CharacterTest;

namespace
{
// Writes the field directly, because SetCharacterUpDirection would refuse a slanted up such as (0,
// 0.6, 0.8), only about 37 degrees away from the default.
UZVCharacterMovementComponent* NewComponent(const FVector& Up)
{
    UZVCharacterMovementComponent* Component = NewObject<UZVCharacterMovementComponent>();
    Component->CharacterUpDirection = Up;
    return Component;
}
} // namespace

TEST(UpDirection, VerticalWhenTheZComponentIsNotNearZero)
{
    struct FCase
    {
        FVector Up;
        bool bVertical;
    };
    const FCase Cases[] = {{{0, 0, 1}, true},   {{0, 0, -1}, true},  {{0, 0.6, 0.8}, true},       {{0, 1, 0}, false},
                           {{0, -1, 0}, false}, {{1, 0, 0}, false},  {{0, 0.99999, 0.00005}, false}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(NewComponent(Case.Up)->IsCharacterUpAlignedToWorldUp(), Case.bVertical)
            << Case.Up.Y << "," << Case.Up.Z;
    }
}

TEST(UpDirection, RollComesFromTheFirstFixedDirectionThatTheArgumentLeansTo)
{
    struct FCase
    {
        FVector UpDir;
        float Roll;
    };
    // The slanted rows show the order of the choice: (0, 0.7071, -0.7071) leans equally to -Z and
    // +Y and gives 180, so -Z wins over +Y, and both sideways directions win over +Z. A direction
    // along X leans to none of them and gives 0.
    const FCase Cases[] = {{{0, 0, 1}, 0.f},          {{0, 0, -1}, 180.f},           {{0, 1, 0}, 90.f},
                           {{0, -1, 0}, 270.f},       {{0, 0.7071, -0.7071}, 180.f}, {{0, 0.7071, 0.7071}, 90.f},
                           {{0, -0.7071, 0.7071}, 270.f}, {{1, 0, 0}, 0.f}};
    // The component's own direction plays no part.
    const UZVCharacterMovementComponent* Component = NewComponent(FVector(0.0, 0.0, 1.0));
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Component->GetRollFromCharacterUpDir(Case.UpDir), Case.Roll) << Case.UpDir.Y << "," << Case.UpDir.Z;
    }
}

TEST(UpDirection, MovementAxisIsTheLateralAxisOfThePlayPlane)
{
    EXPECT_EQ(NewComponent({0, 0, 1})->GetPlaneFrame().GetMovementAxis(), FVector(0.0, 1.0, 0.0));
    EXPECT_EQ(NewComponent({0, 0, -1})->GetPlaneFrame().GetMovementAxis(), FVector(0.0, 1.0, 0.0));
    EXPECT_EQ(NewComponent({0, 1, 0})->GetPlaneFrame().GetMovementAxis(), FVector(0.0, 0.0, 1.0));
    EXPECT_EQ(NewComponent({0, -1, 0})->GetPlaneFrame().GetMovementAxis(), FVector(0.0, 0.0, 1.0));
}

TEST(UpDirection, ANewComponentPointsUpAndRefusesTheSameDirection)
{
    UZVCharacterMovementComponent* Component = NewObject<UZVCharacterMovementComponent>();
    EXPECT_EQ(Component->GetCharacterUpDirection(), FVector(0.0, 0.0, 1.0));
    Component->SetCharacterUpDirection(FVector(0.0, 0.0, 1.0));
    EXPECT_EQ(Component->GetCharacterUpDirection(), FVector(0.0, 0.0, 1.0));
    EXPECT_EQ(Component->MovementMode, MOVE_None);
}

TEST(UpDirection, ZeroDirectionIsStoredAsItIs)
{
    UZVCharacterMovementComponent* Component = NewObject<UZVCharacterMovementComponent>();
    // Zero has a dot product of 0 with the old up, the same as a quarter turn, so it is not
    // refused, and normalising it leaves zero.
    Component->SetCharacterUpDirection(FVector::ZeroVector);
    EXPECT_EQ(Component->GetCharacterUpDirection(), FVector::ZeroVector);
    EXPECT_FALSE(Component->IsCharacterUpAlignedToWorldUp());
    EXPECT_EQ(Component->GetRollFromCharacterUpDir(Component->CharacterUpDirection), 0.f);
    EXPECT_EQ(Component->GetPlaneFrame().GetMovementAxis(), FVector::ZeroVector);
}

TEST_F(FCharacterGame, SetCharacterUpDirectionNormalisesAndAcceptsOnlyTurnsOf90DegreesOrMore)
{
    struct FCase
    {
        FVector Requested;
        FVector Stored;
        bool bAccepted;
    };
    // From up +Z, (0, 0.7, 0.7) is a turn of 45 degrees and is refused; (0, 0, -5) is a half turn
    // and is stored at length 1.
    const FCase Cases[] = {{{0, 1, 0}, {0, 1, 0}, true},      {{0, -1, 0}, {0, -1, 0}, true},
                           {{0, 0, -1}, {0, 0, -1}, true},    {{0, 0, -5}, {0, 0, -1}, true},
                           {{0, 0.7, 0.7}, {0, 0, 1}, false}, {{0, 0, 1}, {0, 0, 1}, false}};
    for (const FCase& Case : Cases)
    {
        // An accepted row leaves another up and falling behind, so each row starts by restoring
        // both. The events are emptied last, so that only the setter's own are counted.
        Movement()->CharacterUpDirection = FVector(0.0, 0.0, 1.0);
        Movement()->SetMovementMode(MOVE_Walking);
        GravityEvents.Empty();
        Movement()->SetCharacterUpDirection(Case.Requested);
        EXPECT_EQ(Movement()->GetCharacterUpDirection(), Case.Stored);
        ASSERT_EQ(GravityEvents.Num(), Case.bAccepted ? 1 : 0);
        if (Case.bAccepted)
        {
            EXPECT_EQ(GravityEvents[0].NewUpDir, Case.Stored);
        }
        EXPECT_EQ(Movement()->MovementMode, Case.bAccepted ? MOVE_Falling : MOVE_Walking);
    }
}

TEST_F(FCharacterGame, AChangeWhileFallingRaisesTheEventButRunsNoModeChange)
{
    int32 ModeChanges = 0;
    Character()->MovementModeChangedDelegate.AddNative([&ModeChanges](void*) { ++ModeChanges; });

    Movement()->SetCharacterUpDirection(FVector(0.0, 1.0, 0.0));
    EXPECT_EQ(ModeChanges, 1) << "walking to falling runs the mode-change hook";

    const FVector Velocity(0.0, 123.0, -45.0);
    Movement()->Velocity = Velocity;
    // From +Y to -Z is exactly 90 degrees, so the change is accepted and a second event goes out,
    // yet the character already falls and the count of mode changes stays at 1.
    Movement()->SetCharacterUpDirection(FVector(0.0, 0.0, -1.0));
    EXPECT_EQ(ModeChanges, 1);
    EXPECT_EQ(GravityEvents.Num(), 2);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Falling);
    EXPECT_EQ(Movement()->Velocity, Velocity) << "a change of gravity leaves the world velocity alone";
}
