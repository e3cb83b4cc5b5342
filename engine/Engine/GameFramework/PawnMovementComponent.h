#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NavMovementComponent.h"

#include "PawnMovementComponent.generated.h"

/** Moves a pawn with the input that it collects. */
UCLASS(Abstract)
class UPawnMovementComponent : public UNavMovementComponent
{
    GENERATED_BODY()

public:
    UPawnMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
