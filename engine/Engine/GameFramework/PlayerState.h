#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "PlayerState.generated.h"

/** A player's record that every player sees. */
UCLASS(BlueprintType, Blueprintable, NotPlaceable)
class APlayerState : public AInfo
{
    GENERATED_BODY()

public:
    APlayerState(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
