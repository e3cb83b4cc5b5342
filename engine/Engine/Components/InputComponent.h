#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include "InputComponent.generated.h"

/** Receives a player's input for its owner. Components stand in a stack; higher priority ones see input first. */
UCLASS(Transient, config=Input)
class UInputComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    UInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Higher values stand higher in the input stack. */
    UPROPERTY(EditAnywhere)
    int32 Priority = 0;

    /** When set, components below this one in the stack get no input. */
    UPROPERTY(EditAnywhere)
    bool bBlockInput = false;
};
