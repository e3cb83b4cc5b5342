/*
 * Bodies of the actors that the match tests use to force or observe engine events. The overridden
 * events call the parent class and add their own record or request; a refused login is the
 * exception, since it returns before the parent's check runs.
 */
#include "MatchFixtures.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"

FString ARefusingGameMode::RefusalText;

ARefusingGameMode::ARefusingGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void ARefusingGameMode::PreLogin(const FString& Options, const FString& Address, const FUniqueNetIdRepl& UniqueId,
                                 FString& ErrorMessage)
{
    // The text is read at each login, so a test can change the answer while the game mode is
    // alive.
    if (!RefusalText.IsEmpty())
    {
        ErrorMessage = RefusalText;
        return;
    }
    Super::PreLogin(Options, Address, UniqueId, ErrorMessage);
}

ARespawningPlayerController::ARespawningPlayerController(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
}

void ARespawningPlayerController::UnFreeze()
{
    Super::UnFreeze();
    ++NumUnFreezes;
    // Time and count are recorded before the restart is requested, so they describe the moment the
    // delay ended.
    LastUnFreezeTime = GetWorld()->GetTimeSeconds();
    ServerRestartPlayer();
}

void ARespawningPlayerController::ClientGameEnded_Implementation(AActor* EndGameFocus, bool bIsWinner)
{
    Super::ClientGameEnded_Implementation(EndGameFocus, bIsWinner);
    ++NumGameEnded;
    bLastIsWinner = bIsWinner;
}

ABoxPawn::ABoxPawn(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    UBoxComponent* Box = CreateDefaultSubobject<UBoxComponent>(TEXT("CollisionBox"));
    // Half extents of 40 make a cube 80 units wide, centred on the pawn's location because the box
    // is the root.
    Box->SetBoxExtent(FVector(40.0, 40.0, 40.0));
    Box->SetCollisionObjectType(ECC_Pawn);
    RootComponent = Box;
}
