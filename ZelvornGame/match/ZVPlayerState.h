#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerState.h"

#include "ZVPlayerState.generated.h"

/**
 * A player's kills, deaths and team. It also keeps the player's character in its team's colours: each time the
 * team number is set, arrives by replication or the record is initialised on a client, the character's team
 * materials are refreshed.
 */
UCLASS()
class ZELVORNGAME_API AZVPlayerState : public APlayerState
{
    GENERATED_BODY()

public:
    AZVPlayerState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
    /** Clears kills and deaths only: the team and the engine's score stay, and content hears nothing. */
    void Reset() override;
    void ClientInitialize(AController* C) override;

    UFUNCTION(BlueprintPure)
    int32 GetNumDeaths() const { return NumDeaths; }

    UFUNCTION(BlueprintPure)
    int32 GetNumKills() const { return NumKills; }

    UFUNCTION(BlueprintPure)
    int32 GetTeamNum() const { return TeamNum; }

    /** True when PS is on this player's team; false for no player state. */
    UFUNCTION(BlueprintPure)
    bool IsPlayerFriendly(const AZVPlayerState* PS) const;

    /** Stores any team number as given, then dresses the player's character in that team's colours. */
    void SetTeamNum(int32 NewTeamNum);
    /** The game mode's kill bookkeeping: one more kill, one more death. */
    void AddKill() { ++NumKills; }
    void AddDeath() { ++NumDeaths; }

protected:
    UPROPERTY(Replicated)
    int32 NumKills;

    UPROPERTY(Replicated)
    int32 NumDeaths;

    /** The controller index of the player's local player, from 0. */
    UPROPERTY(ReplicatedUsing = OnRep_TeamNum)
    int32 TeamNum;

    /** The team-material refresh: the player's character, if it is the game's, applies its team's pair. */
    UFUNCTION()
    void OnRep_TeamNum();

    friend class AZVPlayerController;
};
