#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

#include "GameMode.generated.h"

/** The states of a match, in the order a match normally passes through them. */
namespace MatchState
{
extern const FName EnteringMap;      // the level is loading; actors do not tick yet
extern const FName WaitingToStart;   // play has begun, the match has not (warm-up)
extern const FName InProgress;       // the match is on
extern const FName WaitingPostMatch; // the match has ended; the level stays
extern const FName LeavingMap;       // travelling to another level
extern const FName Aborted;          // the match failed and will not go on
} // namespace MatchState

/**
 * A game mode with a match-state machine. Every change of the match state runs the hook of the new state here,
 * then stores the state in the game state, which runs its own handling and its change notification.
 */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable, Transient)
class AGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    AGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FName GetMatchState() const { return MatchState; }

    UFUNCTION(BlueprintCallable)
    virtual bool IsMatchInProgress() const;
    bool HasMatchStarted() const override;
    bool HasMatchEnded() const override;

    /** From the warm-up into the match; nothing once the match has started. */
    UFUNCTION(BlueprintCallable)
    virtual void StartMatch();
    /** From the match into its end; nothing unless the match is in progress. */
    UFUNCTION(BlueprintCallable)
    virtual void EndMatch();
    /** Travels to the same level again ("?Restart"), when the game session allows it and the map is not being
     *  left already. */
    UFUNCTION(BlueprintCallable)
    virtual void RestartGame();
    /** Gives the match up. */
    UFUNCTION(BlueprintCallable)
    virtual void AbortMatch();

    /** Enters the warm-up, and starts the match at once when it is ready. */
    void StartPlay() override;
    /** Starts a waiting match that is ready, ends a running one that is ready to end. */
    void Tick(float DeltaSeconds) override;
    void PostLogin(APlayerController* NewPlayer) override;
    /** Restarts a new player while the match is in progress; in the warm-up, starts the match if it is ready. */
    void HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer) override;
    /** Only while the warm-up or the match runs (see the definition). */
    bool PlayerCanRestart_Implementation(APlayerController* Player) override;
    void HandleSeamlessTravelPlayer(AController*& C) override;
    int32 GetNumPlayers() override { return NumPlayers; }

    /** Content's view of a change of the match state. */
    UFUNCTION(BlueprintImplementableEvent)
    void K2_OnSetMatchState(FName NewState);

    /** When set, the match waits in the warm-up until something calls StartMatch. */
    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    bool bDelayedStart = false;

    /** Seconds a player waits after its pawn is gone before it may restart. */
    UPROPERTY(EditAnywhere, BlueprintReadOnly)
    float MinRespawnDelay = 1.f;

    /** Players and spectators in the match. */
    UPROPERTY(BlueprintReadOnly)
    int32 NumPlayers = 0;

    UPROPERTY(BlueprintReadOnly)
    int32 NumSpectators = 0;

protected:
    /** Changes the match state: nothing for the state already held; else the hook of the new state, then the
     *  game state's copy and content's event. */
    virtual void SetMatchState(FName NewState);
    /** Runs the hook of the state just set. */
    virtual void OnMatchStateSet();
    virtual void HandleMatchIsWaitingToStart();
    virtual void HandleMatchHasStarted();
    virtual void HandleMatchHasEnded();
    virtual void HandleLeavingMap();
    virtual void HandleMatchAborted();
    void StartToLeaveMap() override;
    /** The travel type of the restart: relative. */
    virtual bool GetTravelType() { return false; }

    /** True when a waiting match may start: never with bDelayedStart, else once a player has joined. */
    UFUNCTION(BlueprintNativeEvent)
    bool ReadyToStartMatch();
    virtual bool ReadyToStartMatch_Implementation();

    /** True when a running match is to end by itself; never, here. */
    UFUNCTION(BlueprintNativeEvent)
    bool ReadyToEndMatch();
    virtual bool ReadyToEndMatch_Implementation();

    UPROPERTY(Transient)
    FName MatchState;
};
