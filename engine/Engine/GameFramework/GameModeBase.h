#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"

#include "GameModeBase.generated.h"

/** The rules of a game, where the game has authority. */
UCLASS(config=Game, NotPlaceable, BlueprintType, Blueprintable, Transient)
class AGameModeBase : public AInfo
{
    GENERATED_BODY()

public:
    AGameModeBase(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
