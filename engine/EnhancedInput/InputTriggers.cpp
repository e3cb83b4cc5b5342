/*
 * Turns a value into a trigger state by comparing its length with ActuationThreshold. Pressed and
 * Released also compare LastValue, which is only read here, so the caller has to store it between
 * updates, after UpdateState.
 */
#include "InputTriggers.h"

UInputTrigger::UInputTrigger(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ETriggerState UInputTrigger::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
}

bool UInputTrigger::IsActuated(const FInputActionValue& ForValue) const
{
    // Comparing squares avoids a root. At the default 0.5, a length of exactly 0.5 counts; a
    // threshold of 0 accepts even a zero value.
    return ForValue.GetMagnitudeSq() >= ActuationThreshold * ActuationThreshold;
}

UInputTriggerDown::UInputTriggerDown(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ETriggerState UInputTriggerDown::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
}

UInputTriggerPressed::UInputTriggerPressed(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ETriggerState UInputTriggerPressed::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    // Lengths 0, 1, 1, 0 give None, Triggered, None, None.
    return IsActuated(ModifiedValue) && !IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}

UInputTriggerReleased::UInputTriggerReleased(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ETriggerState UInputTriggerReleased::UpdateState(const UEnhancedPlayerInput*, FInputActionValue ModifiedValue, float)
{
    if (IsActuated(ModifiedValue))
    {
        return ETriggerState::Ongoing;
    }
    // Lengths 0, 1, 1, 0, 0 give None, Ongoing, Ongoing, Triggered, None.
    return IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
}
