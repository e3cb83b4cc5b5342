// The character's jump: the rules of CanJump, the jump check that makes a requested jump, the hold time and
// the height of a jump.

#include "MovementFixture.h"
#include "UObject/Function.h"
#include "UObject/Property.h"
#include "UObject/ScriptStruct.h"

#include <ostream>

using namespace MovementTest;

namespace
{
class JumpTest : public FMovementFixture
{
protected:
    // For the tests that start a jump from walking. Those that only look at counts, times or
    // heights place the character in the air without a floor.
    void PlaceOnFloor()
    {
        AddFloor();
        PlaceWalkingCharacter();
    }
};

TEST_F(JumpTest, CanJumpFollowsTheCountAndTheHoldTime)
{
    struct FCase
    {
        const char* Name;
        EMovementMode Mode;
        int32 MaxCount;
        int32 CurrentCount;
        bool bWasJumping = false;
        float MaxHoldTime = 0.f;
        bool bPressed = false;
        float HeldFor = 0.f;
        bool bExpected = false;
    };
    const FCase Cases[] = {
        {"OnTheGround", MOVE_Walking, 1, 0, false, 0.f, false, 0.f, true},
        {"CountUsedUp", MOVE_Walking, 1, 1, false, 0.f, false, 0.f, false},
        // A first jump made while falling counts as the second.
        {"FirstJumpWhileFalling", MOVE_Falling, 1, 0, false, 0.f, false, 0.f, false},
        {"FirstOfTwoWhileFalling", MOVE_Falling, 2, 0, false, 0.f, false, 0.f, true},
        {"SecondOfTwo", MOVE_Falling, 2, 1, false, 0.f, false, 0.f, true},
        {"ThirdOfTwo", MOVE_Falling, 2, 2, false, 0.f, false, 0.f, false},
        {"NotWhileFlying", MOVE_Flying, 1, 0, false, 0.f, false, 0.f, false},
        // Holding a jump keeps it going while the hold time lasts, even with the count used up.
        {"HeldWithinTheHoldTime", MOVE_Falling, 1, 1, true, 0.3f, true, 0.1f, true},
        {"HeldPastTheHoldTime", MOVE_Falling, 1, 1, true, 0.3f, true, 0.3f, false},
        {"ReleasedDuringTheHoldTime", MOVE_Falling, 1, 1, true, 0.3f, false, 0.1f, false},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        Movement->MovementMode = Case.Mode;
        Character->JumpMaxCount = Case.MaxCount;
        Character->JumpCurrentCount = Case.CurrentCount;
        Character->bWasJumping = Case.bWasJumping;
        Character->JumpMaxHoldTime = Case.MaxHoldTime;
        Character->bPressedJump = Case.bPressed;
        Character->JumpKeyHoldTime = Case.HeldFor;
        // Falling with no jump made yet uses one up: with a maximum of 1 nothing is left, with 2
        // one jump is. The hold time is an open limit, so 0.1 of 0.3 goes on and exactly 0.3 does
        // not. Being held matters only together with the key still pressed.
        EXPECT_EQ(Character->CanJump(), Case.bExpected) << Case.Name;
    }
    // Back to the state of the first case, where jumping is allowed, so that only bCanEverJump can
    // be the reason for the refusal.
    Movement->MovementMode = MOVE_Walking;
    Character->JumpMaxCount = 1;
    Character->JumpCurrentCount = 0;
    Character->bWasJumping = false;
    Movement->bCanEverJump = false;
    EXPECT_FALSE(Character->CanJump());
}

TEST_F(JumpTest, ARequestedJumpRisesAlongWorldZAndFalls)
{
    PlaceOnFloor();
    Character->JumpMaxHoldTime = 0.25f;
    Movement->Velocity = FVector(0.0, 300.0, 0.0);
    Character->Jump();
    // Jump only records the request; this check is what makes the jump. Both are needed, in this
    // order.
    Character->CheckJumpInput(1.f / 60.f);
    EXPECT_EQ(Movement->MovementMode, MOVE_Falling);
    // The speed along the ground is kept and only Z is replaced.
    EXPECT_EQ(Movement->Velocity, FVector(0.0, 300.0, Movement->JumpZVelocity));
    EXPECT_EQ(Character->JumpCurrentCount, 1);
    EXPECT_EQ(Character->NumJumped, 1);
    // The force lasts as long as the key may be held, so it starts from the maximum hold time.
    EXPECT_FLOAT_EQ(Character->JumpForceTimeRemaining, 0.25f);
    EXPECT_TRUE(Character->IsJumpProvidingForce());
    // Held on, the same jump goes on: no new jump, no new count.
    Character->CheckJumpInput(1.f / 60.f);
    EXPECT_EQ(Character->JumpCurrentCount, 1);
    EXPECT_EQ(Character->NumJumped, 1);
}

TEST_F(JumpTest, AJumpNeverSlowsAFasterRise)
{
    PlaceOnFloor();
    Movement->Velocity = FVector(0.0, 0.0, 900.0);
    // The rise is already faster than the jump speed, so the jump goes ahead but leaves the 900
    // alone instead of bringing it down.
    EXPECT_TRUE(Movement->DoJump(false));
    EXPECT_EQ(Movement->Velocity.Z, 900.0);
}

TEST_F(JumpTest, ASecondJumpInTheAirAfterARelease)
{
    PlaceOnFloor();
    Character->JumpMaxCount = 2;
    Character->Jump();
    Character->CheckJumpInput(1.f / 60.f);
    // Lowered by hand, as if the rise had slowed, so that the second jump can be seen setting the
    // speed again.
    Movement->Velocity.Z = 100.0;
    // The release is what makes the next press a new jump. Held on, the check would carry on the
    // first one without counting.
    Character->StopJumping();
    // Released in the air: the count stays.
    EXPECT_EQ(Character->JumpCurrentCount, 1);
    Character->Jump();
    Character->CheckJumpInput(1.f / 60.f);
    EXPECT_EQ(Character->JumpCurrentCount, 2);
    // Holds the count from before the latest jump, one behind the current count here.
    EXPECT_EQ(Character->JumpCurrentCountPreJump, 1);
    EXPECT_EQ(Character->NumJumped, 2);
    EXPECT_EQ(Movement->Velocity.Z, Movement->JumpZVelocity);
    Character->StopJumping();
    // A third press is recorded but the check refuses it, as 2 of 2 jumps are used.
    Character->Jump();
    Character->CheckJumpInput(1.f / 60.f);
    EXPECT_EQ(Character->NumJumped, 2);
}

TEST_F(JumpTest, TheRequestEndsWithItsHoldTime)
{
    struct FCase
    {
        float MaxHoldTime;
        int32 UpdatesPressed;
    };
    // At 1/60 s an update, a hold time of 0.05 s is reached on the third one (0.017, 0.033, 0.05).
    // With no hold time the first update already ends the request.
    const FCase Cases[] = {{0.f, 1}, {0.05f, 3}};
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        Character->JumpMaxHoldTime = Case.MaxHoldTime;
        // A new press has to start the hold time from zero. If the time from the case before were
        // kept, the second case would end one update early.
        Character->Jump();
        int32 Updates = 0;
        // The limit of 10 makes a request that never ends fail the test instead of hanging it.
        while (Character->bPressedJump && Updates < 10)
        {
            Character->ClearJumpInput(1.f / 60.f);
            ++Updates;
        }
        EXPECT_EQ(Updates, Case.UpdatesPressed) << Case.MaxHoldTime;
    }
    // Not pressed: the jump's force and the jumping state end.
    Character->JumpForceTimeRemaining = 0.1f;
    Character->bWasJumping = true;
    // The loop has left the key unpressed, which is the state this part needs.
    Character->ClearJumpInput(1.f / 60.f);
    EXPECT_EQ(Character->JumpForceTimeRemaining, 0.f);
    EXPECT_FALSE(Character->bWasJumping);
}

TEST_F(JumpTest, HeightFromTheJumpSpeedGravityAndHoldTime)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    // 420 squared over 2 x 980.
    EXPECT_FLOAT_EQ(Movement->GetMaxJumpHeight(), 90.f);
    Character->JumpMaxHoldTime = 0.2f;
    // While the jump is held the character rises at the full jump speed, which adds 420 x 0.2 = 84
    // to the height.
    EXPECT_FLOAT_EQ(Movement->GetMaxJumpHeightWithJumpTime(), 90.f + 84.f);
    Movement->GravityScale = 0.f;
    // Without gravity the height formula would divide by zero, so the answer is defined as 0.
    EXPECT_EQ(Movement->GetMaxJumpHeight(), 0.f);
}

TEST_F(JumpTest, ContentCanCallJumpAndStopJumpingAndHearsJumpsLedgesAndLandings)
{
    for (const char* Name : {"Jump", "StopJumping"})
    {
        // Content finds functions by name, so these strings must match the registered names
        // exactly.
        const UFunction* Function = ACharacter::StaticClass()->FindFunctionByName(FName(Name));
        ASSERT_NE(Function, nullptr) << Name;
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable)) << Name;
    }
    // Called by content, they reach the character's own.
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    // Neither function takes parameters, so there is no parameter block to pass. The flag read
    // afterwards shows that the call arrived at the character's own function.
    Character->ProcessEvent(ACharacter::StaticClass()->FindFunctionByName(FName("Jump")), nullptr);
    EXPECT_TRUE(Character->bPressedJump);
    Character->ProcessEvent(ACharacter::StaticClass()->FindFunctionByName(FName("StopJumping")), nullptr);
    EXPECT_FALSE(Character->bPressedJump);

    for (const char* Name : {"OnJumped", "OnWalkingOffLedge", "OnLanded"})
    {
        const UFunction* Function = ACharacter::StaticClass()->FindFunctionByName(FName(Name));
        ASSERT_NE(Function, nullptr) << Name;
        // This flag marks a function that content can implement, the other direction from the
        // callable ones above.
        EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintEvent)) << Name;
    }
    // A landing hands content the hit, with what it reads of it.
    const UFunction* OnLanded = ACharacter::StaticClass()->FindFunctionByName(FName("OnLanded"));
    const FProperty* HitParam = OnLanded->FindPropertyByName(FName("Hit"));
    ASSERT_NE(HitParam, nullptr);
    // The property must carry its struct type, as the fields below are looked up through it.
    // Asserted because a null here would be followed.
    ASSERT_NE(HitParam->Struct, nullptr);
    for (const char* Field : {"bBlockingHit", "Time", "Location", "ImpactPoint", "Normal", "ImpactNormal"})
    {
        EXPECT_NE(HitParam->Struct->FindPropertyByName(FName(Field)), nullptr) << Field;
    }
    // Looked up as a property, since content binds to the delegate and does not call it by a
    // function name.
    EXPECT_NE(ACharacter::StaticClass()->FindPropertyByName(FName("LandedDelegate")), nullptr);
}
} // namespace
