#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"

#include "AIController.generated.h"

/** A controller that is not a player's: it directs its pawn without input. */
UCLASS()
class AAIController : public AController
{
    GENERATED_BODY()

public:
    AAIController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
