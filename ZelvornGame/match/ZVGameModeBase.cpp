#include "ZVGameModeBase.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"
#include "ZVGameState.h"
#include "ZVPlayerController.h"
#include "ZVPlayerState.h"

namespace
{
// Seconds the match clock loses at each firing of the timer.
constexpr float MatchTimerStepSeconds = 1.f;
// The timer manager takes a negative first delay as "one period from now".
constexpr float FirstDelayOfOnePeriod = -1.f;
// The only text a player is ever shown.
const TCHAR* const MatchEndedLoginError = TEXT("Can't join a match that has ended.");
} // namespace

AZVGameModeBase::AZVGameModeBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), MaxNumTeams(2), ScoreLimit(25), TimeBetweenRounds(20.f), RoundTime(600.f),
      WarmupTime(15.f)
{
    // The engine's own readiness test then never starts the match: the match timer does.
    bDelayedStart = true;
    PlayerControllerClass = AZVPlayerController::StaticClass();
    PlayerStateClass = AZVPlayerState::StaticClass();
    GameStateClass = AZVGameState::StaticClass();
    MinRespawnDelay = 5.f;
}

// --- Helpers ---

AZVGameState* AZVGameModeBase::GetZVGameState() const
{
    return GetGameState<AZVGameState>();
}

template <typename FunctionType>
void AZVGameModeBase::ForEachZVPlayerController(FunctionType&& Function) const
{
    // Entries that no longer resolve to a live controller are skipped.
    const TArray<TWeakObjectPtr<APlayerController>>& Controllers = GetWorld()->GetPlayerControllerIterator();
    for (int32 Index = 0; Index < Controllers.Num(); ++Index)
    {
        if (AZVPlayerController* Controller = Cast<AZVPlayerController>(Controllers[Index].Get()))
        {
            Function(Controller);
        }
    }
}

// --- Teams ---

bool AZVGameModeBase::AreOnDifferentTeams(const AController* A, const AController* B) const
{
    const AZVPlayerState* PlayerStateA = GetZVPlayerState(A);
    const AZVPlayerState* PlayerStateB = GetZVPlayerState(B);
    return PlayerStateA && PlayerStateB && PlayerStateA->GetTeamNum() != PlayerStateB->GetTeamNum();
}

void AZVGameModeBase::AssignTeam(AZVPlayerState* PlayerState)
{
    if (!PlayerState)
    {
        return;
    }
    const APlayerController* Owner = PlayerState->GetPlayerController();
    // A player without a local player (one who joined over the network) has no controller index to take a
    // team from, so it keeps the one it has, as with any other missing link.
    const ULocalPlayer* LocalPlayer = Owner ? Owner->GetLocalPlayer() : nullptr;
    if (!LocalPlayer)
    {
        return;
    }
    PlayerState->SetTeamNum(LocalPlayer->GetControllerId());
}

AZVPlayerState* AZVGameModeBase::GetZVPlayerState(const AController* Controller) const
{
    return Controller ? Cast<AZVPlayerState>(Controller->PlayerState.Get()) : nullptr;
}

// --- Kills ---

void AZVGameModeBase::OnPlayerKilled(AZVPlayerController* Killer, AZVPlayerController* Victim)
{
    if (MatchState != MatchState::InProgress)
    {
        return;
    }
    AZVPlayerState* KillerPlayerState = GetZVPlayerState(Killer);
    AZVPlayerState* VictimPlayerState = GetZVPlayerState(Victim);
    if (!KillerPlayerState || !VictimPlayerState)
    {
        return;
    }

    // Kill and death notices first: every one of them goes out before the end that the score may bring.
    KillerPlayerState->AddKill();
    Killer->Client_OnKill(KillerPlayerState, VictimPlayerState);
    VictimPlayerState->AddDeath();
    ForEachZVPlayerController([&](AZVPlayerController* Controller) {
        Controller->Client_OnDeath(KillerPlayerState, VictimPlayerState);
    });

    AZVGameState* ZVGameState = GetZVGameState();
    if (!ZVGameState)
    {
        return;
    }
    const int32 Score = ZVGameState->AddTeamScore(KillerPlayerState->GetTeamNum());
    if (Score >= ScoreLimit)
    {
        EndRound();
    }
}

// --- Match flow ---

void AZVGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
    Super::InitGame(MapName, Options, ErrorMessage);
    // The restart travels seamlessly, except in the editor's play worlds.
    bUseSeamlessTravel = !GetWorld()->IsPlayInEditor();
}

void AZVGameModeBase::InitGameState()
{
    Super::InitGameState();
    if (AZVGameState* ZVGameState = GetZVGameState())
    {
        ZVGameState->SetNumTeams(MaxNumTeams);
    }
}

void AZVGameModeBase::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    ArmMatchTimer();
}

void AZVGameModeBase::ArmMatchTimer()
{
    // One period is one real second: the timer runs on dilated time. A product at or below 0 sets no timer.
    const AWorldSettings* Settings = GetWorld()->GetWorldSettings();
    const float Period = Settings->TimeDilation * Settings->CinematicTimeDilation * Settings->DemoPlayTimeDilation;
    GetWorld()->GetTimerManager().SetTimer(MatchTimerHandle, this, &AZVGameModeBase::MatchTimerTick, Period, true,
                                    FirstDelayOfOnePeriod);
}

void AZVGameModeBase::MatchTimerTick()
{
    AZVGameState* ZVGameState = GetZVGameState();
    if (!ZVGameState || ZVGameState->GetRemainingTime() <= 0.f)
    {
        return;
    }
    ZVGameState->SetRemainingTime(ZVGameState->GetRemainingTime() - MatchTimerStepSeconds);
    if (ZVGameState->GetRemainingTime() > 0.f)
    {
        return;
    }
    if (MatchState == MatchState::InProgress)
    {
        EndRound();
    }
    else if (MatchState == MatchState::WaitingToStart)
    {
        StartMatch();
    }
}

void AZVGameModeBase::HandleMatchIsWaitingToStart()
{
    Super::HandleMatchIsWaitingToStart();
    AZVGameState* ZVGameState = GetZVGameState();
    if (ZVGameState && ZVGameState->GetRemainingTime() <= 0.f && bDelayedStart)
    {
        ZVGameState->SetRemainingTime(WarmupTime);
    }
    // The pawn restart clears the client's move-input lock, so the warm-up lock must follow it.
    ForEachZVPlayerController([this](AZVPlayerController* Controller) {
        RestartPlayer(Controller);
        Controller->Client_WarmupStarted();
    });
}

void AZVGameModeBase::HandleMatchHasStarted()
{
    Super::HandleMatchHasStarted();
    AZVGameState* ZVGameState = GetZVGameState();
    if (ZVGameState && ZVGameState->GetRemainingTime() <= 0.f)
    {
        ZVGameState->SetRemainingTime(RoundTime);
    }
    ForEachZVPlayerController([](AZVPlayerController* Controller) { Controller->Client_GameStarted(); });
}

void AZVGameModeBase::EndRound()
{
    if (!IsMatchInProgress())
    {
        return;
    }
    // End of match.
    EndMatch();

    // Winner. Without the game's scores nobody has scored, so team 0 wins, as with an empty table.
    AZVGameState* ZVGameState = GetZVGameState();
    const int32 Winner = ZVGameState ? ZVGameState->GetWinningTeam() : 0;

    // End notices, to every player controller. One without the game's player state has no team, so it is told
    // the game has ended and that it did not win.
    for (const TWeakObjectPtr<APlayerController>& Entry : GetWorld()->GetPlayerControllerIterator())
    {
        APlayerController* Controller = Entry.Get();
        if (!Controller)
        {
            continue;
        }
        const AZVPlayerState* ZVPlayerState = GetZVPlayerState(Controller);
        Controller->GameHasEnded(nullptr, ZVPlayerState && ZVPlayerState->GetTeamNum() == Winner);
    }

    // Every pawn off.
    for (TActorIterator<APawn> It(GetWorld()); It; ++It)
    {
        It->TurnOff();
    }

    // Timer stopped.
    FTimerManager& TimerManager = GetWorld()->GetTimerManager();
    if (TimerManager.TimerExists(MatchTimerHandle))
    {
        TimerManager.ClearTimer(MatchTimerHandle);
    }
    MatchTimerHandle.Invalidate();

    // Scores cleared, then content hears the winner.
    if (ZVGameState)
    {
        ZVGameState->ResetTeamScores();
    }
    OnMatchFinished(Winner);
}

void AZVGameModeBase::OnMatchRestartRequest()
{
    if (MatchState == MatchState::WaitingPostMatch)
    {
        RestartGame();
    }
}

void AZVGameModeBase::RestartGame()
{
    ArmMatchTimer();
    ForEachZVPlayerController([](AZVPlayerController* Controller) { Controller->Client_GameRestarted(); });
    Super::RestartGame();
}

// --- Joining ---

void AZVGameModeBase::PreLogin(const FString& Options, const FString& Address, const FUniqueNetIdRepl& UniqueId,
                               FString& ErrorMessage)
{
    const AZVGameState* ZVGameState = GetZVGameState();
    if (ZVGameState && ZVGameState->HasMatchEnded())
    {
        ErrorMessage = MatchEndedLoginError;
        return;
    }
    Super::PreLogin(Options, Address, UniqueId, ErrorMessage);
}

void AZVGameModeBase::PostLogin(APlayerController* NewPlayer)
{
    // The base starts the new player, so its pawn may already stand when its team is given.
    Super::PostLogin(NewPlayer);
    AssignTeam(GetZVPlayerState(NewPlayer));
    AZVPlayerController* ZVController = Cast<AZVPlayerController>(NewPlayer);
    if (ZVController && IsMatchInProgress())
    {
        ZVController->Client_GameStarted();
    }
}

// Unlike the engine's body, a new player is also spawned during the warm-up, not only during the round.
void AZVGameModeBase::HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer)
{
    if (bStartPlayersAsSpectators || MustSpectate(NewPlayer))
    {
        return;
    }
    if ((MatchState == MatchState::WaitingToStart || IsMatchInProgress()) && PlayerCanRestart(NewPlayer))
    {
        RestartPlayer(NewPlayer);
    }
    else if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
    {
        StartMatch();
    }
}

void AZVGameModeBase::RestartPlayer(AController* NewPlayer)
{
    Super::RestartPlayer(NewPlayer);
    AZVPlayerController* ZVController = Cast<AZVPlayerController>(NewPlayer);
    if (ZVController && IsMatchInProgress())
    {
        ZVController->Client_GameStarted();
    }
}

bool AZVGameModeBase::ShouldSpawnAtStartSpot_Implementation(AController* /*Player*/)
{
    return false;
}

// The travel gives a carried player a new player state, which would otherwise put everyone in team 0; its local
// player's controller index has not changed, so the login's rule gives it back the same team.
void AZVGameModeBase::HandleSeamlessTravelPlayer(AController*& C)
{
    Super::HandleSeamlessTravelPlayer(C);
    AssignTeam(GetZVPlayerState(C));
}
