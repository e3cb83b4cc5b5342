#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Info.generated.h"

/** An actor that holds information and has no place in the world. */
UCLASS(Abstract, NotPlaceable)
class AInfo : public AActor
{
    GENERATED_BODY()

public:
    AInfo(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
