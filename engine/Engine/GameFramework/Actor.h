#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "Actor.generated.h"

/** An object that can be placed or spawned in a world. */
UCLASS(BlueprintType, Blueprintable, config=Engine)
class AActor : public UObject
{
    GENERATED_BODY()

public:
    AActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
