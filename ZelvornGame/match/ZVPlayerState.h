#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerState.h"

#include "ZVPlayerState.generated.h"

/** A player's kills, deaths and team. */
UCLASS()
class ZELVORNGAME_API AZVPlayerState : public APlayerState
{
    GENERATED_BODY()

public:
    AZVPlayerState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
