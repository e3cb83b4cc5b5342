#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/GameMode.h"

#include "ZVGameModeBase.generated.h"

class AZVGameState;
class AZVPlayerController;
class AZVPlayerState;

/**
 * The game's rules, where the game has authority: a warm-up, a timed round in which kills score for the killer's
 * team, the end of the match by time or score limit, and a restart that content asks for after the end. A looping
 * timer of one real second counts the clock down.
 */
UCLASS()
class ZELVORNGAME_API AZVGameModeBase : public AGameMode
{
    GENERATED_BODY()

public:
    AZVGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** True when both players have the game's player state and their teams differ. */
    virtual bool AreOnDifferentTeams(const AController* A, const AController* B) const;
    /** A player's team is the controller index of its local player. */
    virtual void AssignTeam(AZVPlayerState* PlayerState);

    /** Content reports a kill: counts, notices and a point for the killer's team, during the round only. */
    UFUNCTION(BlueprintCallable)
    virtual void OnPlayerKilled(AZVPlayerController* Killer, AZVPlayerController* Victim);

    /** Content asks for the next match; heard only once the match has ended. */
    UFUNCTION(BlueprintCallable)
    virtual void OnMatchRestartRequest();

    /** One period of the match timer: one second off the clock, then the start or end it brings. */
    virtual void MatchTimerTick();

    /** Raised for content at the very end of a match, with the winning team. */
    UFUNCTION(BlueprintImplementableEvent)
    void OnMatchFinished(int32 WinningTeamIdx);

    /** The controller's player state when it is the game's; null otherwise. */
    AZVPlayerState* GetZVPlayerState(const AController* Controller) const;

    void PreInitializeComponents() override;
    void HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer) override;
    void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
    void InitGameState() override;
    void PreLogin(const FString& Options, const FString& Address, const FUniqueNetIdRepl& UniqueId,
                  FString& ErrorMessage) override;
    void PostLogin(APlayerController* NewPlayer) override;
    void RestartPlayer(AController* NewPlayer) override;
    /** Never: every spawn takes a start that ChoosePlayerStart picks. */
    bool ShouldSpawnAtStartSpot_Implementation(AController* Player) override;
    void RestartGame() override;
    /** A player carried over by the restart travel gets its team again, by the login's rule. */
    void HandleSeamlessTravelPlayer(AController*& C) override;

    /** Ends the match in progress: winner, end notices, every pawn off, timer stopped, scores cleared. */
    void EndRound();

protected:
    void HandleMatchIsWaitingToStart() override;
    void HandleMatchHasStarted() override;

    /** Size of the table of team scores. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    int32 MaxNumTeams;

    /** A team score that reaches it ends the match. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    int32 ScoreLimit;

    /** Seconds; for content only. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float TimeBetweenRounds;

    /** Seconds of the round. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float RoundTime;

    /** Seconds of the warm-up. */
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
    float WarmupTime;

    FTimerHandle MatchTimerHandle;

private:
    /** Sets the looping timer with a period of one second of game time, the dilation read now. */
    void ArmMatchTimer();
    AZVGameState* GetZVGameState() const;
    /** Calls Function on each live controller of the game's class, in the world's list order. */
    template <typename FunctionType>
    void ForEachZVPlayerController(FunctionType&& Function) const;
};
