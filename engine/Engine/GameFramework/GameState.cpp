#include "GameFramework/GameState.h"

#include "GameFramework/GameMode.h"
#include "Net/UnrealNetwork.h"

AGameState::AGameState(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    MatchState = MatchState::EnteringMap;
    PreviousMatchState = MatchState::EnteringMap;
}

void AGameState::SetMatchState(FName NewState)
{
    if (!HasAuthority())
    {
        return;
    }
    MatchState = NewState;
    OnRep_MatchState(); // where the game has authority nothing replicates to it: the notification runs here
}

void AGameState::OnRep_MatchState()
{
    // A client that joins late still sees the warm-up's handling once.
    if (MatchState == MatchState::WaitingToStart || PreviousMatchState == MatchState::EnteringMap)
    {
        HandleMatchIsWaitingToStart();
    }
    if (MatchState == MatchState::InProgress)
    {
        HandleMatchHasStarted();
    }
    else if (MatchState == MatchState::WaitingPostMatch)
    {
        HandleMatchHasEnded();
    }
    else if (MatchState == MatchState::LeavingMap)
    {
        HandleLeavingMap();
    }
    PreviousMatchState = MatchState;
}

void AGameState::HandleMatchIsWaitingToStart()
{
    // Where the game has authority the game mode begins play; a client begins it on hearing of the warm-up.
    if (!HasAuthority())
    {
        HandleBeginPlay();
    }
}

void AGameState::HandleMatchHasStarted()
{
    if (!HasAuthority())
    {
        HandleBeginPlay();
    }
}

void AGameState::HandleMatchHasEnded()
{
}

void AGameState::HandleLeavingMap()
{
}

bool AGameState::IsMatchInProgress() const
{
    return MatchState == MatchState::InProgress;
}

bool AGameState::HasMatchStarted() const
{
    return MatchState != MatchState::EnteringMap && MatchState != MatchState::WaitingToStart;
}

bool AGameState::HasMatchEnded() const
{
    return MatchState == MatchState::WaitingPostMatch || MatchState == MatchState::LeavingMap;
}

float AGameState::GetPlayerRespawnDelay(AController* Controller) const
{
    if (const AGameMode* GameMode = GetDefaultGameMode<AGameMode>())
    {
        return GameMode->MinRespawnDelay;
    }
    return Super::GetPlayerRespawnDelay(Controller);
}

void AGameState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
    Super::GetLifetimeReplicatedProps(OutLifetimeProps);
    DOREPLIFETIME(AGameState, MatchState);
    DOREPLIFETIME(AGameState, PreviousMatchState);
}
