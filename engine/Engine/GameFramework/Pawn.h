#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Pawn.generated.h"

/** An actor that a controller can possess. */
UCLASS(config=Game, BlueprintType, Blueprintable)
class APawn : public AActor
{
    GENERATED_BODY()

public:
    APawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
