#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"

#include "NavMovementComponent.generated.h"

/** A movement component that path following can drive. */
UCLASS(Abstract)
class UNavMovementComponent : public UMovementComponent
{
    GENERATED_BODY()

public:
    UNavMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
