#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"

#include "ZVGameModeBase.generated.h"

/** The game's rules: warm-up, timed round, kill scoring by team, end of match and restart. */
UCLASS()
class ZELVORNGAME_API AZVGameModeBase : public AGameMode
{
    GENERATED_BODY()

public:
    AZVGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Raised for content at the very end of a match, with the winning team. */
    UFUNCTION(BlueprintImplementableEvent)
    void OnMatchFinished(int32 WinningTeamIdx);
};
