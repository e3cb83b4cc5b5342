#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

#include "InputMappingContext.generated.h"

/** Maps keys to input actions. */
UCLASS(BlueprintType)
class UInputMappingContext : public UDataAsset
{
    GENERATED_BODY()

public:
    UInputMappingContext(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
