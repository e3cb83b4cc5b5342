#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"

#include "PlayerController.generated.h"

/** The controller of a player. */
UCLASS(config=Game, BlueprintType, Blueprintable)
class APlayerController : public AController
{
    GENERATED_BODY()

public:
    APlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
