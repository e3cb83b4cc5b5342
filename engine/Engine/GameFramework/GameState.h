#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"

#include "GameState.generated.h"

/** A game state that follows the game mode's match state. */
UCLASS()
class AGameState : public AGameStateBase
{
    GENERATED_BODY()

public:
    AGameState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FName GetMatchState() const { return MatchState; }
    /** Where the game has authority: stores the state and runs its change notification at once, as a client
     *  would on receiving it. */
    virtual void SetMatchState(FName NewState);

    virtual bool IsMatchInProgress() const;
    bool HasMatchStarted() const override;
    /** True in "WaitingPostMatch" and "LeavingMap". */
    bool HasMatchEnded() const override;
    /** The game mode class default's MinRespawnDelay. */
    float GetPlayerRespawnDelay(AController* Controller) const override;

    void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

protected:
    /** The match state's change notification: the handling of the new state. */
    UFUNCTION()
    virtual void OnRep_MatchState();

    virtual void HandleMatchIsWaitingToStart();
    virtual void HandleMatchHasStarted();
    virtual void HandleMatchHasEnded();
    virtual void HandleLeavingMap();

    UPROPERTY(ReplicatedUsing=OnRep_MatchState, BlueprintReadOnly)
    FName MatchState;

    /** The state before the last change, as the notification last saw it. */
    UPROPERTY(Replicated, BlueprintReadOnly)
    FName PreviousMatchState;
};
