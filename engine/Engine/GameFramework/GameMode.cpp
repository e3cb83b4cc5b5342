#include "GameFramework/GameMode.h"

#include "Engine/World.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameState.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"

namespace MatchState
{
const FName EnteringMap(TEXT("EnteringMap"));
const FName WaitingToStart(TEXT("WaitingToStart"));
const FName InProgress(TEXT("InProgress"));
const FName WaitingPostMatch(TEXT("WaitingPostMatch"));
const FName LeavingMap(TEXT("LeavingMap"));
const FName Aborted(TEXT("Aborted"));
} // namespace MatchState

namespace
{
/** The URL of a travel to the same level. */
const FString RestartURL = TEXT("?Restart");
} // namespace

AGameMode::AGameMode(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    GameStateClass = AGameState::StaticClass();
    MatchState = MatchState::EnteringMap;
    // The per-frame check that starts a ready match.
    PrimaryActorTick.bCanEverTick = true;
}

bool AGameMode::IsMatchInProgress() const
{
    return MatchState == MatchState::InProgress;
}

bool AGameMode::HasMatchStarted() const
{
    return MatchState != MatchState::EnteringMap && MatchState != MatchState::WaitingToStart;
}

bool AGameMode::HasMatchEnded() const
{
    return MatchState == MatchState::WaitingPostMatch;
}

void AGameMode::StartPlay()
{
    // Not the base's: play begins with the warm-up's hook instead.
    if (MatchState == MatchState::EnteringMap)
    {
        SetMatchState(MatchState::WaitingToStart);
    }
    if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
    {
        StartMatch();
    }
}

void AGameMode::StartMatch()
{
    if (HasMatchStarted())
    {
        return;
    }
    SetMatchState(MatchState::InProgress);
}

void AGameMode::EndMatch()
{
    if (!IsMatchInProgress())
    {
        return;
    }
    SetMatchState(MatchState::WaitingPostMatch);
}

void AGameMode::AbortMatch()
{
    SetMatchState(MatchState::Aborted);
}

void AGameMode::RestartGame()
{
    if (!GameSession || !GameSession->CanRestartGame() || MatchState == MatchState::LeavingMap)
    {
        return;
    }
    GetWorld()->ServerTravel(RestartURL, GetTravelType());
}

void AGameMode::SetMatchState(FName NewState)
{
    if (MatchState == NewState)
    {
        return;
    }
    MatchState = NewState;
    OnMatchStateSet();
    if (AGameState* FullGameState = GetGameState<AGameState>())
    {
        FullGameState->SetMatchState(NewState);
    }
    K2_OnSetMatchState(NewState);
}

void AGameMode::OnMatchStateSet()
{
    if (MatchState == MatchState::WaitingToStart)
    {
        HandleMatchIsWaitingToStart();
    }
    else if (MatchState == MatchState::InProgress)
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
    else if (MatchState == MatchState::Aborted)
    {
        HandleMatchAborted();
    }
}

void AGameMode::HandleMatchIsWaitingToStart()
{
    // Actors begin play now, unless the match starts at once (its start does it then).
    if (!ReadyToStartMatch() && GameState)
    {
        GameState->HandleBeginPlay();
    }
}

void AGameMode::HandleMatchHasStarted()
{
    // A copy: a restart may change the world's list.
    TArray<APlayerController*> Players;
    for (const TWeakObjectPtr<APlayerController>& Entry : GetWorld()->GetPlayerControllerIterator())
    {
        if (APlayerController* PlayerController = Entry.Get())
        {
            Players.Add(PlayerController);
        }
    }
    for (APlayerController* PlayerController : Players)
    {
        if (IsValid(PlayerController) && !PlayerController->GetPawn() && PlayerCanRestart(PlayerController))
        {
            RestartPlayer(PlayerController);
        }
    }
    if (GameState)
    {
        GameState->HandleBeginPlay(); // nothing when the warm-up began play already
    }
}

void AGameMode::HandleMatchHasEnded()
{
}

void AGameMode::HandleLeavingMap()
{
}

void AGameMode::HandleMatchAborted()
{
}

void AGameMode::StartToLeaveMap()
{
    SetMatchState(MatchState::LeavingMap);
}

bool AGameMode::ReadyToStartMatch_Implementation()
{
    if (bDelayedStart)
    {
        return false;
    }
    return MatchState == MatchState::WaitingToStart && NumPlayers > 0;
}

bool AGameMode::ReadyToEndMatch_Implementation()
{
    return false;
}

void AGameMode::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
    {
        StartMatch();
    }
    if (MatchState == MatchState::InProgress && ReadyToEndMatch())
    {
        EndMatch();
    }
}

void AGameMode::PostLogin(APlayerController* NewPlayer)
{
    if (!IsValid(NewPlayer))
    {
        return;
    }
    if (MustSpectate(NewPlayer))
    {
        ++NumSpectators;
    }
    else
    {
        ++NumPlayers;
    }
    Super::PostLogin(NewPlayer);
}

void AGameMode::HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer)
{
    if (bStartPlayersAsSpectators || MustSpectate(NewPlayer))
    {
        return;
    }
    if (IsMatchInProgress() && PlayerCanRestart(NewPlayer))
    {
        RestartPlayer(NewPlayer);
    }
    else if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
    {
        StartMatch();
    }
}

bool AGameMode::PlayerCanRestart_Implementation(APlayerController* Player)
{
    // The engine allows a restart only while the match is in progress; here the warm-up allows it too, so that
    // a player who joins during the warm-up can be given a pawn at once. Never while entering or leaving the
    // map, nor once the match is over.
    if (MatchState != MatchState::WaitingToStart && !IsMatchInProgress())
    {
        return false;
    }
    return Super::PlayerCanRestart_Implementation(Player);
}

void AGameMode::HandleSeamlessTravelPlayer(AController*& C)
{
    Super::HandleSeamlessTravelPlayer(C);
    const APlayerController* PlayerController = Cast<APlayerController>(C);
    if (PlayerController && PlayerController->PlayerState)
    {
        // A carried player counts as one who joined this level.
        if (PlayerController->PlayerState->IsOnlyASpectator())
        {
            ++NumSpectators;
        }
        else
        {
            ++NumPlayers;
        }
    }
}
