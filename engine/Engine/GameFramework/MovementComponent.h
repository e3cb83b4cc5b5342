#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include "MovementComponent.generated.h"

/** Moves the component that it updates. */
UCLASS(Abstract)
class UMovementComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
