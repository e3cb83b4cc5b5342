#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Controller.generated.h"

/** Possesses a pawn and directs it. */
UCLASS(config=Game, NotPlaceable, Abstract)
class AController : public AActor
{
    GENERATED_BODY()

public:
    AController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
