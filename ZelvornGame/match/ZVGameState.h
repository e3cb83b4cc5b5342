#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateCombinations.h"
#include "GameFramework/GameState.h"

#include "ZVGameState.generated.h"

/** The match state has changed; MatchState is the new state's name. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMatchStateUpdatedSignature, FName, MatchState);
/** The seconds left in the warm-up or round have changed. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRemainingTimeUpdatedDelegate, float, RemainingTime);
/** A team's score has changed; TeamScores holds every team's score, by team number. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTeamScoresUpdatedSignature, const TArray<int32>&, TeamScores);

/**
 * The match's team scores and remaining time, as every player sees them. Only the game mode changes them, where
 * the game has authority; each change is announced through the delegates there, and again on clients by the
 * replication notifications.
 */
UCLASS()
class ZELVORNGAME_API AZVGameState : public AGameState
{
    GENERATED_BODY()

public:
    void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

    /** The first team with the highest positive score; team 0 when no team has scored. */
    int32 GetWinningTeam() const;
    /** One point more for Team; its new score, or -1 (nothing changed) for a team outside the table. */
    int32 AddTeamScore(int32 Team);
    /** Every score back to 0, keeping the table's length. */
    void ResetTeamScores();
    /** Grows the table to NumberOfTeams with zeros; never shrinks it. */
    void SetNumTeams(int32 NumberOfTeams);
    /** Stores the seconds left as given, without clamping, and announces them. */
    void SetRemainingTime(float Seconds);
    float GetRemainingTime() const { return RemainingTime; }

protected:
    /** The engine's handling of the new state, then content hears of it. */
    void OnRep_MatchState() override;

    /** The number last given to SetNumTeams; it bounds nothing. */
    UPROPERTY(Replicated, BlueprintReadOnly)
    int32 NumTeams = 0;

    /** One score per team, by team number. */
    UPROPERTY(ReplicatedUsing = OnRep_TeamScores, BlueprintReadOnly)
    TArray<int32> TeamScores;

    /** Seconds left in the warm-up or the round. */
    UPROPERTY(ReplicatedUsing = OnRep_RemainingTime, BlueprintReadOnly)
    float RemainingTime = 0.f;

    UPROPERTY(BlueprintAssignable)
    FTeamScoresUpdatedSignature OnTeamScoresUpdated;

    UPROPERTY(BlueprintAssignable)
    FRemainingTimeUpdatedDelegate OnRemainingTimeUpdated;

    UPROPERTY(BlueprintAssignable)
    FMatchStateUpdatedSignature OnMatchStateUpdated;

    UFUNCTION()
    void OnRep_RemainingTime();

    UFUNCTION()
    void OnRep_TeamScores();
};
