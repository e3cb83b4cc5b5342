#include "ZVPlayerController.h"

#include "GameFramework/Pawn.h"
#include "ZVPlayerState.h"

AZVPlayerController::AZVPlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void AZVPlayerController::GameHasEnded(AActor* EndGameFocus, bool bIsWinner)
{
    ClientGameEnded(EndGameFocus, bIsWinner);
}

void AZVPlayerController::ClientGameEnded_Implementation(AActor* /*EndGameFocus*/, bool bIsWinner)
{
    SetIgnoreMoveInput(true);
    if (APawn* ControlledPawn = GetPawn())
    {
        ControlledPawn->TurnOff();
    }
    OnGameEnded(bIsWinner);
}

void AZVPlayerController::UnFreeze()
{
    Super::UnFreeze();
    ServerRestartPlayer();
}

void AZVPlayerController::AcknowledgePossession(APawn* P)
{
    // Without the game's player state there is no team to dress the pawn in; the rest goes on regardless.
    if (AZVPlayerState* ZVPlayerState = Cast<AZVPlayerState>(PlayerState.Get()))
    {
        ZVPlayerState->OnRep_TeamNum();
    }
    OnAcknowledgePossession();
    Super::AcknowledgePossession(P);
}

void AZVPlayerController::Client_GameRestarted_Implementation()
{
    OnGameRestarted();
}

void AZVPlayerController::Client_OnDeath_Implementation(AZVPlayerState* KillerPlayerState,
                                                        AZVPlayerState* VictimPlayerState)
{
    OnDeath(KillerPlayerState, VictimPlayerState);
}

void AZVPlayerController::Client_OnKill_Implementation(AZVPlayerState* KillerPlayerState,
                                                       AZVPlayerState* VictimPlayerState)
{
    OnKill(KillerPlayerState, VictimPlayerState);
}

// A call that changes the lock changes it first, so that content's event already sees the new state.
void AZVPlayerController::Client_WarmupStarted_Implementation()
{
    SetIgnoreMoveInput(true);
    OnWarmupStarted();
}

void AZVPlayerController::Client_GameStarted_Implementation()
{
    SetIgnoreMoveInput(false);
    OnGameStarted();
}
