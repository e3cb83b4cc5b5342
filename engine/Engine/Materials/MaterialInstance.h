#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"

#include "MaterialInstance.generated.h"

/** A material with its own parameter values. */
UCLASS(Abstract)
class UMaterialInstance : public UMaterialInterface
{
    GENERATED_BODY()

public:
    UMaterialInstance(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
