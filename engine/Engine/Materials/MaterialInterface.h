#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "MaterialInterface.generated.h"

/** A material that a mesh can use. */
UCLASS(Abstract, BlueprintType)
class UMaterialInterface : public UObject
{
    GENERATED_BODY()

public:
    UMaterialInterface(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
