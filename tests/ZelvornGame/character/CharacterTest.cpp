/*
 * Checks how the character turns player input into movement and gravity changes, and which input
 * mappings it installs, in a small world with one local player. Each test gets a fresh game from
 * the fixture, with the character walking on the floor and up at +Z. Most tests send one frame of
 * stick input through Act, which stops the movement component's tick, then read what the handlers
 * left behind: pending input, up direction, rotation and recorded gravity events. Tests that loop
 * over cases reuse one character, so they put back the state that an earlier case may have
 * changed.
 */
#include "CharacterFixture.h"

#include "AIController.h"
#include "Components/CapsuleComponent.h"

#include <cmath>
#include <limits>

using namespace CharacterTest;

namespace
{
// Looks the property up by name in the object's class and returns a reference into the object
// itself, so a test can write through it as well as read. Nothing checks T against the property,
// so it must be the property's real type.
template <typename T>
T& PropertyOf(UObject* Object, const char* Name)
{
    const FProperty* Property = Object->GetClass()->FindPropertyByName(Name);
    EXPECT_NE(Property, nullptr) << Name;
    return *Property->ContainerPtrToValuePtr<T>(Object);
}

// Compares axis by axis, so a failure shows which component is off. The tolerance is absolute, not
// relative to the vector's length.
void ExpectVector(const FVector& Actual, const FVector& Expected, double Tolerance = 1e-9)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}
} // namespace

TEST_F(FCharacterGame, NewCharacterCarriesTheGamesDefaults)
{
    AZVCharacter* Pawn = Character();
    // Stops the test here if there is no pawn, because everything below dereferences it.
    ASSERT_NE(Pawn, nullptr);
    EXPECT_TRUE(PropertyOf<bool>(Pawn, "bCanChangeGravity"));
    EXPECT_TRUE(PropertyOf<TArray<FPlayerMaterial>>(Pawn, "PlayerMaterials").IsEmpty());
    EXPECT_EQ(PropertyOf<UInputAction*>(Pawn, "MoveAction"), Assets.Move) << "content's defaults apply";
    EXPECT_EQ(Pawn->GetCapsuleComponent()->GetUnscaledCapsuleRadius(), 42.f);
    EXPECT_EQ(Pawn->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 96.f);
    EXPECT_FALSE(Pawn->bUseControllerRotationPitch);
    EXPECT_FALSE(Pawn->bUseControllerRotationYaw);
    EXPECT_FALSE(Pawn->bUseControllerRotationRoll);

    const UCharacterMovementComponent* Movement = Pawn->GetCharacterMovement();
    EXPECT_EQ(Movement->GetClass(), UZVCharacterMovementComponent::StaticClass());
    EXPECT_EQ(Movement->GetFName(), FName("CharMoveComp"));
    EXPECT_TRUE(Movement->bOrientRotationToMovement);
    EXPECT_EQ(Movement->RotationRate, FRotator(0.0, 500.0, 0.0));
    EXPECT_EQ(Movement->JumpZVelocity, 700.f);
    EXPECT_EQ(Movement->AirControl, 0.35f);
    EXPECT_EQ(Movement->MaxWalkSpeed, 500.f);
    EXPECT_EQ(Movement->MinAnalogWalkSpeed, 20.f);
    EXPECT_EQ(Movement->BrakingDecelerationWalking, 2000.f);
    EXPECT_EQ(Movement->MaxAcceleration, 2048.f) << "other defaults stay the engine's";
    EXPECT_EQ(Cast<UZVCharacterMovementComponent>(Movement)->GetCharacterUpDirection(), FVector(0.0, 0.0, 1.0));
    // The floor's top is at Z 0 and the player start at 98.15; with a half height of 96 the
    // capsule's bottom hangs 2.15 units above the floor, which still counts as standing.
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking) << "it starts standing on the floor under the player start";
}

// The value's X goes to world +Y and its Y to world +Z, whichever way is up. Only the walking
// constraint depends on up, as it removes the part along that axis: with up at +Z the value (0, 1)
// gives pending input (0, 0, 1), of which nothing is kept, while with up at +Y all of it is kept.
TEST_F(FCharacterGame, MoveAddsInputAlongFixedWorldAxesWhateverTheUpDirection)
{
    struct FCase
    {
        FVector Up;
        FVector2D Value;
        FVector Pending;
        FVector OnTheGround; // what the walking character's input constraint keeps
    };
    const FCase Cases[] = {
        {{0, 0, 1}, {1, 0}, {0, 1, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 1}, {0, 0, 1}, {0, 0, 0}},
        {{0, 0, -1}, {1, 0}, {0, 1, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0}, {0, 1, 0}, {0, 0, 0}},
        {{0, 1, 0}, {0, 1}, {0, 0, 1}, {0, 0, 1}},  {{0, -1, 0}, {0, 1}, {0, 0, 1}, {0, 0, 1}},
    };
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = Case.Up;
        Act(false, Case.Value);
        // Consuming returns the pending input and clears it, so the next case starts from zero.
        const FVector Pending = Character()->ConsumeMovementInputVector();
        ExpectVector(Pending, Case.Pending);
        ExpectVector(Movement()->ConstrainInputAcceleration(Pending), Case.OnTheGround);
    }
}

// The handlers act from a dilation of exactly 1 upward. NaN must count as too slow: every ordered
// comparison with it is false, so a handler that only asked whether the dilation is below 1 would
// act.
TEST_F(FCharacterGame, HandlersActOnlyInRealOrFasterTime)
{
    struct FCase
    {
        float Dilation;
        bool bActs;
    };
    // Just below real time is already too slow.
    const FCase Cases[] = {{0.5f, false}, {0.95f, false}, {std::numeric_limits<float>::quiet_NaN(), false},
                           {1.f, true},   {2.f, true}};
    for (const FCase& Case : Cases)
    {
        // An acting case leaves up at -Z. Without this reset the next case would find the expected
        // direction already there and prove nothing.
        Movement()->CharacterUpDirection = FVector(0.0, 0.0, 1.0);
        SetTimeDilation(Case.Dilation);
        Act(false, FVector2D(1.0, 0.0));
        Act(true, FVector2D(0.0, 1.0));
        // The input from the first Act is still pending after the second one's frame, because the
        // movement component does not tick and so does not consume it.
        EXPECT_EQ(!Character()->ConsumeMovementInputVector().IsZero(), Case.bActs) << Case.Dilation;
        EXPECT_EQ(Movement()->GetCharacterUpDirection() == FVector(0.0, 0.0, -1.0), Case.bActs) << Case.Dilation;
    }
}

TEST_F(FCharacterGame, HandlersAreSilentWhileMoveInputIsLocked)
{
    const FQuat Before = Character()->GetActorQuat();
    Controller()->SetIgnoreMoveInput(true);
    Act(false, FVector2D(1.0, 1.0));
    Act(true, FVector2D(0.0, 1.0));
    EXPECT_TRUE(Character()->GetPendingMovementInputVector().IsZero());
    EXPECT_EQ(Movement()->GetCharacterUpDirection(), FVector(0.0, 0.0, 1.0));
    // A tolerance of zero demands the very same rotation, so even a tiny turn would fail.
    EXPECT_TRUE(Character()->GetActorQuat().Equals(Before, 0.0));
}

// The value is the direction of gravity in the world's Y-Z plane, and up is its normalized
// opposite: (1, 0) pulls toward +Y and stores up (0, -1, 0). Rolling and accepting are separate
// steps. For (-0.7, -0.7) the actor is rolled by 90 degrees although the up direction stays at +Z,
// no event is raised and the character keeps walking.
TEST_F(FCharacterGame, ChangeGravityRollsTheActorThenHandsTheDirectionToTheMovementComponent)
{
    struct FCase
    {
        FVector2D Value;
        FVector StoredUp;
        float Roll; // degrees about the depth axis, applied before the kept yaw
        bool bAccepted;
    };
    const double H = 1.0 / std::sqrt(2.0);
    const FCase Cases[] = {
        {{0, 1}, {0, 0, -1}, 180.f, true},   {{0, -1}, {0, 0, 1}, 0.f, false},  {{1, 0}, {0, -1, 0}, 270.f, true},
        {{-0.7, -0.7}, {0, 0, 1}, 90.f, false}, {{0.7, 0.7}, {0, -H, -H}, 180.f, true},
    };
    constexpr double Yaw = 30.0;
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = FVector(0.0, 0.0, 1.0);
        // An accepted change leaves the character falling, so walking is restored before each
        // case; both mode checks below rely on that start.
        Movement()->SetMovementMode(MOVE_Walking);
        Character()->SetActorRotation(FRotator(0.0, Yaw, 0.0));
        GravityEvents.Empty();

        Act(true, Case.Value);

        // In a quaternion product the right factor acts first, so the roll comes before the yaw.
        // The yaw of 30 degrees is not zero, so the wrong order would show in the cases rolled by
        // 90, 180 or 270 degrees. Equals treats a quaternion and its negative as one rotation, so
        // 270 degrees also matches -90.
        const FQuat Expected = FRotator(0.0, Yaw, 0.0).Quaternion() *
                               FQuat(FVector(1.0, 0.0, 0.0), FMath::DegreesToRadians(static_cast<double>(Case.Roll)));
        EXPECT_TRUE(Character()->GetActorQuat().Equals(Expected, 1e-6)) << "value " << Case.Value.X << "," << Case.Value.Y;
        ExpectVector(Movement()->GetCharacterUpDirection(), Case.StoredUp, 1e-12);
        // Asserted rather than expected, since the first event is read below.
        ASSERT_EQ(GravityEvents.Num(), Case.bAccepted ? 1 : 0);
        EXPECT_EQ(Movement()->MovementMode, Case.bAccepted ? MOVE_Falling : MOVE_Walking);
        if (Case.bAccepted)
        {
            ExpectVector(GravityEvents[0].NewUpDir, Case.StoredUp, 1e-12);
            EXPECT_EQ(GravityEvents[0].ModeWhenRaised, MOVE_Walking) << "content hears before the mode changes";
        }
    }
}

// Unlike a direction that the movement component refuses, a forbidden change does not even roll
// the actor.
TEST_F(FCharacterGame, ChangeGravityDoesNothingWhileContentForbidsIt)
{
    PropertyOf<bool>(Character(), "bCanChangeGravity") = false;
    const FQuat Before = Character()->GetActorQuat();
    Act(true, FVector2D(0.0, 1.0));
    EXPECT_EQ(Movement()->GetCharacterUpDirection(), FVector(0.0, 0.0, 1.0));
    EXPECT_TRUE(Character()->GetActorQuat().Equals(Before, 0.0));
    EXPECT_TRUE(GravityEvents.IsEmpty());
}

TEST_F(FCharacterGame, KeysMappedByTheCharactersContextReachBothHandlers)
{
    // This test steps the game without Act, so it must stop the movement tick itself; otherwise
    // the component would consume the input before it is read here.
    Movement()->SetComponentTickEnabled(false);
    Harness->PressKey(0, EKeys::D);
    Harness->Step();
    ExpectVector(Character()->ConsumeMovementInputVector(), FVector(0.0, 1.0, 0.0));
    Harness->Step();
    ExpectVector(Character()->ConsumeMovementInputVector(), FVector(0.0, 1.0, 0.0)); // held keys act every frame
    Harness->ReleaseKey(0, EKeys::D);

    Harness->PressKey(0, EKeys::Right);
    Harness->Step();
    EXPECT_EQ(Movement()->GetCharacterUpDirection(), FVector(0.0, -1.0, 0.0)) << "gravity toward world +Y";
}

TEST_F(FCharacterGame, ClientRestartLeavesOnlyTheCharactersContext)
{
    UInputMappingContext* Other = NewObject<UInputMappingContext>();
    InputSubsystem()->AddMappingContext(Other, 5);
    ASSERT_TRUE(InputSubsystem()->HasMappingContext(Other));

    Controller()->ClientRestart(Character());

    // Starts at a value that cannot be the right answer, so the 0 expected below must have been
    // written by the lookup.
    int32 Priority = -1;
    EXPECT_FALSE(InputSubsystem()->HasMappingContext(Other));
    EXPECT_TRUE(InputSubsystem()->HasMappingContext(Assets.Context, Priority));
    EXPECT_EQ(Priority, 0);
    EXPECT_EQ(InputSubsystem()->GetAppliedContexts().Num(), 1);
}

TEST_F(FCharacterGame, ACharacterOfAControllerThatIsNotAPlayersAddsNoContext)
{
    // The local player's own character has already added its context during setup. Clearing it
    // first means that any context found at the end came from the second character.
    InputSubsystem()->ClearAllMappings();
    UWorld* World = Harness->GetWorld();
    FActorSpawnParameters Deferred;
    // Construction is deferred so that the controller can possess the character before play begins
    // for it. The place, 600 units along Y, is still above the floor and clear of the first
    // character.
    Deferred.bDeferConstruction = true;
    AZVCharacter* Other =
        World->SpawnActor<AZVCharacter>(CharacterClass, FVector(0.0, 600.0, 98.15), FRotator::ZeroRotator, Deferred);
    AAIController* Controller = World->SpawnActor<AAIController>(AAIController::StaticClass());
    Controller->Possess(Other);
    World->FinishSpawning(Other); // begins play with its controller already set

    EXPECT_EQ(Other->GetController(), Controller);
    EXPECT_TRUE(Other->HasActorBegunPlay());
    EXPECT_TRUE(InputSubsystem()->GetAppliedContexts().IsEmpty());
    EXPECT_EQ(Other->InputComponent, nullptr) << "no player input component for a controller without a player";
}

// The new roll replaces the old one instead of adding to it: from a roll of 90, the value (1, 0)
// ends at 270, not 360. The value (0, -1) is accepted here, because up at +Z now differs from the
// current +Y.
TEST_F(FCharacterGame, ChangeGravityFromSidewaysGravityKeepsThePitchAndRolls)
{
    struct FCase
    {
        FVector2D Value;
        FVector StoredUp;
        float Roll;
    };
    const FCase Cases[] = {{{0, -1}, {0, 0, 1}, 0.f}, {{1, 0}, {0, -1, 0}, 270.f}, {{0, 1}, {0, 0, -1}, 180.f}};
    constexpr double Pitch = 30.0;
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = FVector(0.0, 1.0, 0.0);
        Character()->SetActorRotation(FRotator(Pitch, 45.0, 90.0)); // the yaw is dropped under sideways gravity
        Act(true, Case.Value);
        const FQuat Expected = FRotator(Pitch, 0.0, 0.0).Quaternion() *
                               FQuat(FVector(1.0, 0.0, 0.0), FMath::DegreesToRadians(static_cast<double>(Case.Roll)));
        EXPECT_TRUE(Character()->GetActorQuat().Equals(Expected, 1e-6)) << Case.Value.X << "," << Case.Value.Y;
        ExpectVector(Movement()->GetCharacterUpDirection(), Case.StoredUp, 1e-12);
    }
}
