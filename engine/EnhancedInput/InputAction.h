#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"

#include "InputAction.generated.h"

/** An action that input is mapped to. */
UCLASS(BlueprintType)
class UInputAction : public UDataAsset
{
    GENERATED_BODY()

public:
    UInputAction(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
