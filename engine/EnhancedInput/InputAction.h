#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputActionValue.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "UObject/ObjectPtr.h"

#include "InputAction.generated.h"

/** An action that input is mapped to: what kind of value it has, and its own triggers and modifiers. */
UCLASS(BlueprintType)
class UInputAction : public UDataAsset
{
    GENERATED_BODY()

public:
    UInputAction(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The type of value the action has; each mapped key's value is shaped into it. */
    EInputActionValueType ValueType = EInputActionValueType::Boolean;

    /** When set, a key mapped to this action is kept from lower priority mapping contexts. */
    UPROPERTY(EditAnywhere)
    bool bConsumeInput = true;

    /** When clear, the action does not trigger while the game is paused. */
    UPROPERTY(EditAnywhere)
    bool bTriggerWhenPaused = false;

    /** Applied to the summed value of all the action's mappings, after their own triggers. */
    UPROPERTY(EditAnywhere)
    TArray<TObjectPtr<UInputTrigger>> Triggers;

    /** Applied in order to the summed value of all the action's mappings. */
    UPROPERTY(EditAnywhere)
    TArray<TObjectPtr<UInputModifier>> Modifiers;
};

/** A player's live state of one action: its value and trigger event of the last update. */
struct FInputActionInstance
{
public:
    FInputActionInstance() = default;
    explicit FInputActionInstance(const UInputAction* InSourceAction);

    const UInputAction* GetSourceAction() const { return SourceAction; }
    FInputActionValue GetValue() const { return Value; }
    /** The events of the last update. */
    ETriggerEvent GetTriggerEvent() const { return TriggerEvent; }
    /** Seconds since the action left the None state. */
    float GetElapsedTime() const { return ElapsedProcessedTime; }
    /** Seconds the action has been Triggered without a break. */
    float GetTriggeredTime() const { return ElapsedTriggeredTime; }

private:
    friend class UEnhancedPlayerInput;

    const UInputAction* SourceAction = nullptr;
    FInputActionValue Value;
    ETriggerState LastTriggerState = ETriggerState::None;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    float ElapsedProcessedTime = 0.0f;
    float ElapsedTriggeredTime = 0.0f;

    // Gathered from the mappings during an update.
    FInputActionValue MappedValue;
    ETriggerState MappingTriggerState = ETriggerState::None;  // from the mappings' own triggers
    ETriggerState ImplicitMappingState = ETriggerState::None; // from the mappings without triggers
    bool bMapped = false;
    bool bMappingHasTriggers = false;
};
