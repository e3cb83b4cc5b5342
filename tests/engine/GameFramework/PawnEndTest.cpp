/*
 * Checks what becomes of pawns and controllers when play ends for them: a turned-off character
 * loses its velocity, movement tick and collision, iteration passes over a destroyed pawn, and
 * end-of-game calls reach a local controller. The first two tests drive a bare world directly. The
 * last one needs a harness, because its controller has to belong to a joined local player;
 * content's game mode class supplies a controller that records the calls it gets.
 */
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "GameFrameworkTestSupport.h"
#include "Harness/GameHarness.h"
#include "MatchFixtures.h"

#include <gtest/gtest.h>

using namespace GameFrameworkTest;

TEST(PawnEnd, TurnOffStopsAndFreezesMovementAndTurnsCollisionOff)
{
    UWorld* World = UWorld::CreateWorld();
    ACharacter* Character = World->SpawnActor<ACharacter>(ACharacter::StaticClass());
    World->BeginPlay();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    // A nonzero velocity and an enabled tick come first, so the checks after TurnOff show a change
    // and not the starting state.
    Movement->Velocity = FVector(0.0, 300.0, 0.0);
    ASSERT_TRUE(Movement->IsComponentTickEnabled());

    Character->TurnOff();
    EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
    EXPECT_FALSE(Movement->IsComponentTickEnabled());
    EXPECT_FALSE(Character->GetActorEnableCollision());
}

TEST(PawnEnd, PawnIterationSkipsPawnsBeingDestroyedAndOtherActors)
{
    UWorld* World = UWorld::CreateWorld();
    APawn* First = World->SpawnActor<APawn>(ABoxPawn::StaticClass());
    APawn* Gone = World->SpawnActor<APawn>(APawn::StaticClass());
    World->SpawnActor<AActor>(AActor::StaticClass());
    APawn* Last = World->SpawnActor<APawn>(APawn::StaticClass());
    // Gone was spawned between First and Last, so the expected array shows that the iterator skips
    // it with no frame in between and still reaches the pawn after it. First is an ABoxPawn, so
    // subclasses count as well.
    Gone->Destroy();

    TArray<APawn*> Seen;
    for (TActorIterator<APawn> It(World); It; ++It)
    {
        Seen.Add(*It);
    }
    EXPECT_EQ(Seen, (TArray<APawn*>{First, Last}));
}

TEST(PawnEnd, ClientCallsReachALocalControllerAtOnce)
{
    UBlueprintGeneratedClass* Class = MakeContentClass("BP_ClientCalls", AGameMode::StaticClass());
    SetDefault(Class, "PlayerControllerClass",
               TSubclassOf<APlayerController>(ARespawningPlayerController::StaticClass()));
    FGameHarness::FOptions Options;
    Options.GameModeClass = Class;
    FGameHarness Harness(Options);
    auto* Controller = Cast<ARespawningPlayerController>(Harness.AddLocalPlayer());
    ASSERT_NE(Controller, nullptr);
    AActor* Focus = Harness.GetWorld()->SpawnActor<AActor>(AActor::StaticClass());

    Controller->GameHasEnded(Focus, true);
    EXPECT_EQ(Controller->NumGameEnded, 1) << "the end-of-game call ran its implementation, with no frame between";
    EXPECT_TRUE(Controller->bLastIsWinner);
    EXPECT_EQ(Controller->GetViewTarget(), Focus);

    // A received call goes through the reflected stub: its parameters in declaration order.
    struct
    {
        AActor* EndGameFocus;
        bool bIsWinner;
    } Parms{nullptr, false};
    // ProcessEvent reads Parms as the function's parameter block, so the struct's field order and
    // types must match the declaration. The false in it differs from the true of the direct call,
    // which shows that the value came through.
    Controller->ProcessEvent(Controller->FindFunctionChecked("ClientGameEnded"), &Parms);
    EXPECT_EQ(Controller->NumGameEnded, 2);
    EXPECT_FALSE(Controller->bLastIsWinner);
}
