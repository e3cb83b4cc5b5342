/*
 * Builds actions and live instances; without a source action, an instance starts as a zero Boolean
 * value.
 */
#include "InputAction.h"

UInputAction::UInputAction(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

FInputActionInstance::FInputActionInstance(const UInputAction* InSourceAction)
    : SourceAction(InSourceAction),
      Value(InSourceAction ? InSourceAction->ValueType : EInputActionValueType::Boolean, FVector::ZeroVector)
{
}
