#include "CharacterFixture.h"

#include <functional>

using namespace CharacterTest;

namespace
{
constexpr float Step = 0.1f; // seconds: at the character's yaw rate of 500, a 50-degree turn

void ExpectRotation(const FRotator& Actual, const FRotator& Expected)
{
    EXPECT_TRUE(Actual.Equals(Expected, 1e-3)) << "pitch " << Actual.Pitch << " yaw " << Actual.Yaw << " roll "
                                               << Actual.Roll;
}
} // namespace

class FRotationGame : public FCharacterGame
{
protected:
    /** One rotation update from a rotation, in a mode, under an up direction, accelerating along Acceleration. */
    FRotator Turn(const FRotator& From, EMovementMode Mode, const FVector& Up, const FVector& Acceleration)
    {
        Movement()->CharacterUpDirection = Up;
        Movement()->SetMovementMode(Mode);
        Character()->SetActorRotation(From);
        Movement()->Acceleration = Acceleration;
        Movement()->PhysicsRotation(Step);
        return Character()->GetActorRotation();
    }
};

TEST_F(FRotationGame, UprightTargetsFollowTheUpDirection)
{
    struct FCase
    {
        EMovementMode Mode;
        FVector Up;
        FVector Acceleration;
        FRotator Expected;
    };
    const FCase Cases[] = {
        // Inverted: yaw turns toward the movement (by 50 of the 90 degrees), upside down.
        {MOVE_Walking, {0, 0, -1}, {0, 1, 0}, {0, 50, 180}},
        // Sideways: yaw goes to 0 at its rate, the pitch rate of 0 keeps the pitch, the roll is set at once.
        {MOVE_Falling, {0, 1, 0}, {0, 0, 1}, {0, 0, 90}},
        {MOVE_Falling, {0, -1, 0}, {0, 0, 1}, {0, 0, 270}},
    };
    for (const FCase& Case : Cases)
    {
        ExpectRotation(Turn(FRotator::ZeroRotator, Case.Mode, Case.Up, Case.Acceleration), Case.Expected);
    }
}

TEST_F(FRotationGame, TheRollIsSetAtOnceWhateverTheRollRate)
{
    Movement()->RotationRate = FRotator(0.0, 500.0, 0.0); // no roll rate at all
    ExpectRotation(Turn(FRotator::ZeroRotator, MOVE_Falling, {0, 1, 0}, FVector::ZeroVector), FRotator(0, 0, 90));
}

TEST_F(FRotationGame, NothingTurnsWithoutAnOrientationMode)
{
    Movement()->bOrientRotationToMovement = false;
    Movement()->bUseControllerDesiredRotation = false;
    ExpectRotation(Turn(FRotator(0, 30, 0), MOVE_Falling, {0, 0, -1}, {0, 1, 0}), FRotator(0, 30, 0));
}

TEST_F(FRotationGame, AnglesThatAreEqualAfterNormalisationCauseNoMove)
{
    // Roll -90 is the 270 of up -Y; pitch and yaw are at their targets (no acceleration, sideways gravity).
    Movement()->CharacterUpDirection = FVector(0.0, -1.0, 0.0);
    Movement()->SetMovementMode(MOVE_Falling);
    Character()->SetActorRotation(FRotator(0.0, 0.0, -90.0));
    const FQuat Before = Character()->GetActorQuat();
    Movement()->Acceleration = FVector::ZeroVector;
    Movement()->PhysicsRotation(Step);
    EXPECT_TRUE(Character()->GetActorQuat().Equals(Before, 0.0)) << "no move at all";
}

TEST_F(FRotationGame, FlyingNormalisesEveryAxisAndAppliesItsRollAtOnce)
{
    Movement()->bOrientRotationToMovement = false;
    Movement()->bUseControllerDesiredRotation = true;
    Controller()->SetControlRotation(FRotator(0.0, 200.0, 30.0));
    ExpectRotation(Turn(FRotator::ZeroRotator, MOVE_Flying, {0, 0, 1}, FVector::ZeroVector), FRotator(0, -50, 30));
}

TEST_F(FRotationGame, PitchRatesOfZeroAndBelowZero)
{
    // Sideways gravity turns the pitch toward the movement: 90 degrees for an acceleration along +Z.
    Movement()->RotationRate = FRotator(0.0, 500.0, 0.0);
    ExpectRotation(Turn(FRotator(10, 0, 0), MOVE_Falling, {0, 1, 0}, {0, 0, 1}), FRotator(10, 0, 90));
    Movement()->RotationRate = FRotator(-1.0, 500.0, 0.0);
    ExpectRotation(Turn(FRotator(10, 0, 0), MOVE_Falling, {0, 1, 0}, {0, 0, 1}), FRotator(90, 0, 90));
}

TEST_F(FRotationGame, AFacingOnceReachedTurnsAgainWhenAnythingItCameFromChanges)
{
    // Facing along +Y, upright, walking under world up: nothing to turn, until one of these changes.
    struct FCase
    {
        const char* Change;
        std::function<void()> Apply;
        FRotator Expected;
    };
    const FCase Cases[] = {
        {"turned elsewhere", [this] { Character()->SetActorRotation(FRotator::ZeroRotator); },
         {0, 50, 0}},
        {"acceleration along X", [this] { Movement()->Acceleration = FVector(1.0, 0.0, 0.0); },
         {0, 40, 0}},
        {"up direction inverted", [this] { Movement()->CharacterUpDirection = FVector(0, 0, -1); },
         {0, 90, 180}},
        {"flying, no longer kept upright", [this] { Movement()->SetMovementMode(MOVE_Flying); },
         {45, 90, 0}},
    };
    for (const FCase& Case : Cases)
    {
        Movement()->RotationRate = FRotator(-1.0, 500.0, 0.0); // the pitch turns at once
        const FRotator Facing(0, 90, 0);
        ExpectRotation(Turn(Facing, MOVE_Walking, {0, 0, 1}, {0, 1, 1}), Facing);
        Movement()->PhysicsRotation(Step);
        ExpectRotation(Character()->GetActorRotation(), Facing);
        Case.Apply();
        Movement()->PhysicsRotation(Step);
        SCOPED_TRACE(Case.Change);
        ExpectRotation(Character()->GetActorRotation(), Case.Expected);
    }
}
