/*
 * Declares an abstract UObject base for data assets, usable as a Blueprint variable type, with no
 * state added.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "DataAsset.generated.h"

/** An asset that holds data. */
UCLASS(Abstract, BlueprintType)
class UDataAsset : public UObject
{
    GENERATED_BODY()

public:
    UDataAsset(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
