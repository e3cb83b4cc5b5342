#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "GameStateBase.generated.h"

/** The state of a game that every player sees. */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable)
class AGameStateBase : public AInfo
{
    GENERATED_BODY()

public:
    AGameStateBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
