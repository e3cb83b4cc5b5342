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
    const FCase Cases[] = {{true, 0.5f, true}, {false, 0.5f, false}, {true, 0.f, false}};
    for (const FCase& Case : Cases)
    {
        GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = Case.bModuleVariable;
        Movement()->FormerBaseVelocityDecayHalfLife = Case.HalfLife;
        Movement()->SetMovementMode(MOVE_Walking);
        Character()->SetBase(Platform);
        Movement()->Velocity = FVector(0.0, 10.0, 0.0);

        Movement()->SetCharacterUpDirection(FVector(0.0, 0.0, -1.0)); // a change of gravity starts the fall
        EXPECT_EQ(Movement()->Velocity, FVector(0.0, 10.0, 0.0) + Carry) << "the base's velocity is always added";
        EXPECT_EQ(Movement()->DecayingFormerBaseVelocity, Case.bDecays ? Carry : FVector::ZeroVector);
        EXPECT_EQ(Character()->GetMovementBase(), nullptr) << "the character leaves its base";
        Movement()->CharacterUpDirection = FVector(0.0, 0.0, 1.0);
    }
    GZVAddFormerBaseVelocityToRootMotionOverrideWhenFalling = true;
}

TEST_F(FCharacterGame, OnlyARealChangeOfModeReachesTheHookAndTheCharacter)
{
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
    Character()->Jump();
    Movement()->SetMovementMode(MOVE_None);
    EXPECT_EQ(Movement()->Velocity, FVector::ZeroVector);
    EXPECT_EQ(Movement()->PendingLaunchVelocity, FVector::ZeroVector);
    EXPECT_FALSE(Character()->bPressedJump);
    EXPECT_FALSE(Movement()->CurrentFloor.bBlockingHit);
    EXPECT_EQ(Character()->GetMovementBase(), nullptr);
}
