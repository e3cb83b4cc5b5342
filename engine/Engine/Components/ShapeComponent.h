#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

#include "ShapeComponent.generated.h"

/** A primitive whose geometry is a simple shape. */
UCLASS(Abstract)
class UShapeComponent : public UPrimitiveComponent
{
    GENERATED_BODY()

public:
    UShapeComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
