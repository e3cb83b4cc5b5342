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

/** The match's team scores and remaining time, as every player sees them. */
UCLASS()
class ZELVORNGAME_API AZVGameState : public AGameState
{
    GENERATED_BODY()

public:
    AZVGameState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
