#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "UObject/ObjectPtr.h"

#include "EnhancedActionKeyMapping.generated.h"

class UInputAction;

/** One key mapped to an action, with the triggers and modifiers that apply to this key alone. */
USTRUCT(BlueprintType)
struct FEnhancedActionKeyMapping
{
    GENERATED_BODY()

    FEnhancedActionKeyMapping(const UInputAction* InAction = nullptr, const FKey& InKey = EKeys::Invalid)
        : Action(InAction), Key(InKey)
    {
    }

    /** Evaluated on this key's modified value; their states add to the action's own triggers'. */
    UPROPERTY(EditAnywhere)
    TArray<TObjectPtr<UInputTrigger>> Triggers;

    /** Applied in order to this key's raw value. */
    UPROPERTY(EditAnywhere)
    TArray<TObjectPtr<UInputModifier>> Modifiers;

    UPROPERTY(EditAnywhere)
    TObjectPtr<const UInputAction> Action;

    UPROPERTY(EditAnywhere)
    FKey Key;
};
