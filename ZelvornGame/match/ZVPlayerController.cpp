#include "ZVPlayerController.h"

AZVPlayerController::AZVPlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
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
