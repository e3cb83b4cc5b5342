#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

#include "GameMode.generated.h"

/** A game mode with a match-state machine. */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable, Transient)
class AGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    AGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
