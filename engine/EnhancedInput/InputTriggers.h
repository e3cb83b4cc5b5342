#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "InputTriggers.generated.h"

class UEnhancedPlayerInput;

/** Where a trigger, or an action, stands after an update. The order is from weakest to strongest. */
enum class ETriggerState : uint8
{
    None,      // not actuated
    Ongoing,   // working towards triggering
    Triggered, // conditions met
};

/** What happened to an action in an update, from its last and new trigger states; several may happen at once. */
enum class ETriggerEvent : uint8
{
    None = 0,
    Triggered = 1 << 0, // -> Triggered
    Started = 1 << 1,   // None -> Ongoing or Triggered
    Ongoing = 1 << 2,   // -> Ongoing
    Canceled = 1 << 3,  // Ongoing -> None
    Completed = 1 << 4, // Triggered -> None
};

constexpr ETriggerEvent operator|(ETriggerEvent A, ETriggerEvent B)
{
    return ETriggerEvent(uint8(A) | uint8(B));
}
constexpr ETriggerEvent operator&(ETriggerEvent A, ETriggerEvent B)
{
    return ETriggerEvent(uint8(A) & uint8(B));
}
/** True when Events holds any of Test's events. */
constexpr bool EnumHasAnyFlags(ETriggerEvent Events, ETriggerEvent Test)
{
    return (Events & Test) != ETriggerEvent::None;
}

/** The events of a move from the last to the new trigger state. Inline: every action of every player asks on
 *  every update. */
constexpr ETriggerEvent GetTriggerEventFromStates(ETriggerState LastState, ETriggerState NewState)
{
    switch (NewState)
    {
    case ETriggerState::None:
        return LastState == ETriggerState::Ongoing     ? ETriggerEvent::Canceled
               : LastState == ETriggerState::Triggered ? ETriggerEvent::Completed
                                                       : ETriggerEvent::None;
    case ETriggerState::Ongoing:
        return LastState == ETriggerState::None ? ETriggerEvent::Started | ETriggerEvent::Ongoing : ETriggerEvent::Ongoing;
    case ETriggerState::Triggered:
        return LastState == ETriggerState::None ? ETriggerEvent::Started | ETriggerEvent::Triggered : ETriggerEvent::Triggered;
    }
    return ETriggerEvent::None;
}

/**
 * Decides, each update, whether an action (or one key mapping of it) triggers. LastValue holds the value the
 * trigger saw in the previous update; the player input keeps it per player, so that players sharing an action
 * do not disturb each other.
 */
UCLASS(Abstract, EditInlineNew)
class UInputTrigger : public UObject
{
    GENERATED_BODY()

public:
    UInputTrigger(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The state for this update's value. The base triggers while the value is actuated. */
    virtual ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime);

    /** True when the value's length reaches the actuation threshold. */
    bool IsActuated(const FInputActionValue& ForValue) const;

    /** The length at which a value counts as actuated. */
    UPROPERTY(EditAnywhere)
    float ActuationThreshold = 0.5f;

    /** The value of the previous update. */
    FInputActionValue LastValue;
};

/** Triggered on every update while the value is actuated. */
UCLASS()
class UInputTriggerDown : public UInputTrigger
{
    GENERATED_BODY()

public:
    UInputTriggerDown(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

/** Triggered once, on the update the value becomes actuated. */
UCLASS()
class UInputTriggerPressed : public UInputTrigger
{
    GENERATED_BODY()

public:
    UInputTriggerPressed(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};

/** Ongoing while the value is actuated; triggered once, on the update it stops being actuated. */
UCLASS()
class UInputTriggerReleased : public UInputTrigger
{
    GENERATED_BODY()

public:
    UInputTriggerReleased(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override;
};
